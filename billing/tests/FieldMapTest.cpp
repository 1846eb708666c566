// The five lists against the reference table, entry by entry; their printed form; and the
// map's life: built once, freed once, built again.

#include <billing/BankSlipPayload.h>
#include <billing/FieldMapListing.h>
#include <billing/UDeDadosParaJSON.h>

#include <testing/QtPrinters.h>

#include <QJsonObject>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace zorva::billing;

namespace {

struct ExpectedEntry {
    const char* list;
    const char* key;
    const char* column;
    const char* apiField;
    const char* kind;
};

// Every entry in list order, names as the record and the service spell them (typos
// included: "COMPLEMENTO_CEDENTE" fills the payer's complement, "ConvenioDensidaDeRemessa").
// The 26 entries without a source column sit under the empty key, in their own order.
// Dates are texts, "VALOR" is the only amount, and only "TipoImpressao", "Conta" and
// "ConvenioDensidaDeRemessa" are integers.
const ExpectedEntry kExpectedMap[] = {
    {"ListaCamposTitulo", "LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento", "tpString"},
    {"ListaCamposTitulo", "CONTA_CORRENTE_DEFAULT", "CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", "tpString"},
    {"ListaCamposTitulo", "DIGITO_CONTA_CORRENTE_DEFAULT", "DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV",
     "tpString"},
    {"ListaCamposTitulo", "ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", "tpString"},
    {"ListaCamposTitulo", "CODIGO_BANCO", "CODIGO_BANCO", "CedenteContaCodigoBanco", "tpString"},
    {"ListaCamposTitulo", "CNPJ_CLIENTE", "CNPJ_CLIENTE", "SacadoCPFCNPJ", "tpString"},
    {"ListaCamposTitulo", "EMAIL_FINANCEIRO", "EMAIL_FINANCEIRO", "SacadoEmail", "tpString"},
    {"ListaCamposTitulo", "ENDERECO_NUMERO_PLUGBOLETO", "ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero",
     "tpString"},
    {"ListaCamposTitulo", "BAIRRO", "BAIRRO", "SacadoEnderecoBairro", "tpString"},
    {"ListaCamposTitulo", "CEP", "CEP", "SacadoEnderecoCep", "tpString"},
    {"ListaCamposTitulo", "CIDADE", "CIDADE", "SacadoEnderecoCidade", "tpString"},
    {"ListaCamposTitulo", "COMPLEMENTO_CEDENTE", "COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", "tpString"},
    {"ListaCamposTitulo", "ENDERECO", "ENDERECO", "SacadoEnderecoLogradouro", "tpString"},
    {"ListaCamposTitulo", "SacadoEnderecoPais", "SacadoEnderecoPais", "SacadoEnderecoPais", "tpString"},
    {"ListaCamposTitulo", "UF", "UF", "SacadoEnderecoUf", "tpString"},
    {"ListaCamposTitulo", "NOME_CLIENTE", "NOME_CLIENTE", "SacadoNome", "tpString"},
    {"ListaCamposTitulo", "SacadoTelefone", "SacadoTelefone", "SacadoTelefone", "tpString"},
    {"ListaCamposTitulo", "SacadoCelular", "SacadoCelular", "SacadoCelular", "tpString"},
    {"ListaCamposTitulo", "DATA_EMISSAO", "DATA_EMISSAO", "TituloDataEmissao", "tpString"},
    {"ListaCamposTitulo", "DATA_VENCIMENTO", "DATA_VENCIMENTO", "TituloDataVencimento", "tpString"},
    {"ListaCamposTitulo", "NUMERO_TITULO_BANCO", "NUMERO_TITULO_BANCO", "TituloNossoNumero", "tpString"},
    {"ListaCamposTitulo", "NUMERO_TITULO", "NUMERO_TITULO", "TituloNumeroDocumento", "tpString"},
    {"ListaCamposTitulo", "VALOR", "VALOR", "TituloValor", "tpMoney"},
    {"ListaCamposTitulo", "ACEITE_COBRANCA", "ACEITE_COBRANCA", "TituloAceite", "tpString"},
    {"ListaCamposTitulo", "TituloDocEspecie", "TituloDocEspecie", "TituloDocEspecie", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloCodDesconto", "tpString"},
    {"ListaCamposTitulo", "DATA_DESCONTO", "DATA_DESCONTO", "TituloDataDesconto", "tpString"},
    {"ListaCamposTitulo", "DESCONTO", "DESCONTO", "TituloValorDescontoTaxa", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloCodDesconto2", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloDataDesconto2", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloValorDescontoTaxa2", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloCodigoJuros", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloDataJuros", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloValorJuros", "tpString"},
    {"ListaCamposTitulo", "TituloCodigoMulta", "TituloCodigoMulta", "TituloCodigoMulta", "tpString"},
    {"ListaCamposTitulo", "TituloDataMulta", "TituloDataMulta", "TituloDataMulta", "tpString"},
    {"ListaCamposTitulo", "MULTA", "MULTA", "TituloValorMultaTaxa", "tpString"},
    {"ListaCamposTitulo", "TituloCodProtesto", "TituloCodProtesto", "TituloCodProtesto", "tpString"},
    {"ListaCamposTitulo", "DIAS_PROTESTO", "DIAS_PROTESTO", "TituloPrazoProtesto", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloCodBaixaDevolucao", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloPrazoBaixa", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloSacadorAvalista", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloSacadorAvalistaEndereco", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloSacadorAvalistaCidade", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloSacadorAvalistaCEP", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloSacadorAvalistaUF", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloInscricaoSacadorAvalista", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloEmissaoBoleto", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloCategoria", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloPostagemBoleto", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloCodEmissaoBloqueto", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloOutrosAcrescimos", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloInformacoesAdicionais", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloInstrucoes", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloParcela", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloVariacaoCarteira", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloCodigoReferencia", "tpString"},
    {"ListaCamposTitulo", "", "", "TituloTipoCobranca", "tpString"},
    {"ListaCamposImpressao", "TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", "tpInteger"},
    {"ListaCamposCedente", "CedenteRazaoSocial", "", "", "tpString"},
    {"ListaCamposCedente", "CedenteNomeFantasia", "", "", "tpString"},
    {"ListaCamposCedente", "CedenteCPFCNPJ", "", "", "tpString"},
    {"ListaCamposCedente", "CedenteEnderecoLogradouro", "", "", "tpString"},
    {"ListaCamposCedente", "CedenteEnderecoNumero", "", "", "tpString"},
    {"ListaCamposCedente", "CedenteEnderecoComplemento", "", "", "tpString"},
    {"ListaCamposCedente", "CedenteEnderecoBairro", "", "", "tpString"},
    {"ListaCamposCedente", "CedenteEnderecoCEP", "", "", "tpString"},
    {"ListaCamposCedente", "CedenteEnderecoCidadeIBGE", "", "", "tpString"},
    {"ListaCamposCedente", "CedenteTelefone", "", "", "tpString"},
    {"ListaCamposCedente", "CedenteEmail", "", "", "tpString"},
    {"ListaCamposConta", "ContaCodigoBanco", "", "", "tpString"},
    {"ListaCamposConta", "ContaAgencia", "", "", "tpString"},
    {"ListaCamposConta", "ContaAgenciaDV", "", "", "tpString"},
    {"ListaCamposConta", "ContaNumero", "", "", "tpString"},
    {"ListaCamposConta", "ContaNumeroDV", "", "", "tpString"},
    {"ListaCamposConta", "ContaTipo", "", "", "tpString"},
    {"ListaCamposConta", "ContaCodigoBeneficiario", "", "", "tpString"},
    {"ListaCamposConta", "ContaCodigoEmpresa", "", "", "tpString"},
    {"ListaCamposConta", "ContaValidacaoAtiva", "", "", "tpBoolean"},
    {"ListaCamposConta", "ContaImpressaoAtualizada", "", "", "tpBoolean"},
    {"ListaCamposConvenio", "ConvenioNumero", "", "", "tpString"},
    {"ListaCamposConvenio", "ConvenioDescricao", "", "", "tpString"},
    {"ListaCamposConvenio", "ConvenioCarteira", "", "", "tpString"},
    {"ListaCamposConvenio", "ConvenioEspecie", "", "", "tpString"},
    {"ListaCamposConvenio", "ConvenioPadraoCNAB", "", "", "tpString"},
    {"ListaCamposConvenio", "ConvenioReiniciarDiariamente", "", "", "tpBoolean"},
    {"ListaCamposConvenio", "ConvenioNumeroRemessa", "", "", "tpString"},
    {"ListaCamposConvenio", "ConvenioUtilizaVan", "", "", "tpBoolean"},
    {"ListaCamposConvenio", "Conta", "", "", "tpInteger"},
    {"ListaCamposConvenio", "ConvenioDensidaDeRemessa", "", "", "tpInteger"},
    {"ListaCamposConvenio", "ConvenioApiId", "", "", "tpString"},
    {"ListaCamposConvenio", "ConvenioApiKey", "", "", "tpString"},
    {"ListaCamposConvenio", "ConvenioApiSecret", "", "", "tpString"},
    {"ListaCamposConvenio", "ConvenioEstacao", "", "", "tpString"},
    {"ListaCamposConvenio", "ConvenioNossoNumeroBanco", "", "", "tpBoolean"},
};

class FieldMap : public ::testing::Test {
protected:
    ScopedFieldMap m_map;
};

}  // namespace

TEST_F(FieldMap, HoldsEveryEntryOfTheReferenceTableInOrder)
{
    std::size_t next = 0;
    for (const auto& [name, list] : fieldLists()) {
        ASSERT_NE(list, nullptr) << name.toStdString();
        for (std::size_t index = 0; index < list->size(); ++index, ++next) {
            ASSERT_LT(next, std::size(kExpectedMap)) << "an entry more than the table in " << name.toStdString();
            const ExpectedEntry& expected = kExpectedMap[next];
            const FieldListItem& item = (*list)[index];
            SCOPED_TRACE(name.toStdString() + "[" + std::to_string(index) + "]");
            EXPECT_EQ(name, QString(expected.list));
            EXPECT_EQ(item.key, QString(expected.key));
            EXPECT_EQ(item.entry.NomeColunaDataSet(), QString(expected.column));
            EXPECT_EQ(item.entry.NomeColunaAPI(), QString(expected.apiField));
            EXPECT_EQ(kindName(item.entry.TipoDoCampoJSON()), QString(expected.kind));
        }
    }
    EXPECT_EQ(next, std::size(kExpectedMap)) << "entries of the table missing from the lists";
}

TEST_F(FieldMap, PrintsOneTabSeparatedLinePerEntry)
{
    std::ostringstream printed;
    writeFieldMap(printed);
    std::istringstream lines(printed.str());
    std::string line;
    std::string previousList;
    int index = 0;
    for (const ExpectedEntry& entry : kExpectedMap) {
        index = entry.list == previousList ? index + 1 : 0;
        previousList = entry.list;
        ASSERT_TRUE(std::getline(lines, line)) << "no line for " << entry.list << " " << index;
        EXPECT_EQ(line, std::string(entry.list) + '\t' + std::to_string(index) + '\t' + entry.key + '\t' +
                            entry.column + '\t' + entry.apiField + '\t' + entry.kind);
    }
    EXPECT_FALSE(std::getline(lines, line)) << "a line more than the map: " << line;
    EXPECT_TRUE(printed.str().ends_with('\n'));
}

TEST(FieldMapLife, IsBuiltOnceFreedOnceAndCanBeBuiltAgain)
{
    ASSERT_TRUE(buildFieldMap());
    const std::vector<NamedFieldList> first = fieldLists();
    EXPECT_FALSE(buildFieldMap()) << "a second start-up builds nothing";
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(fieldLists()[i].list, first[i].list) << first[i].name.toStdString();

    freeFieldMap();
    for (const auto& [name, list] : fieldLists())
        EXPECT_EQ(list, nullptr) << name.toStdString();
    freeFieldMap();  // a second shutdown frees nothing

    ASSERT_TRUE(buildFieldMap());
    EXPECT_EQ(ListaCamposTitulo->size(), 58u);
    freeFieldMap();
}

TEST(FieldMapLife, AScopeFreesOnlyTheMapItBuilt)
{
    ASSERT_TRUE(buildFieldMap());
    {
        ScopedFieldMap alreadyBuilt;
    }
    EXPECT_NE(ListaCamposTitulo, nullptr) << "the map built before the scope stays";
    freeFieldMap();

    {
        ScopedFieldMap ownMap;
    }
    EXPECT_EQ(ListaCamposTitulo, nullptr);
}

TEST(FieldMapLife, ReadersRefuseAMapThatIsNotBuilt)
{
    std::ostringstream printed;
    EXPECT_THROW(writeFieldMap(printed), std::logic_error);
    EXPECT_THROW(bankSlipPayload(QJsonObject{}), std::logic_error);
}
