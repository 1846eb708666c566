#include "billing/UDeDadosParaJSON.h"

#include <memory>

namespace zorva::billing {

const FieldList* ListaCamposTitulo = nullptr;
const FieldList* ListaCamposImpressao = nullptr;
const FieldList* ListaCamposCedente = nullptr;
const FieldList* ListaCamposConta = nullptr;
const FieldList* ListaCamposConvenio = nullptr;

namespace {

using enum TJSONTipoCampo;

// The rows are constant data, so the load sequence may build the map before any dynamic
// initialiser of this file has run.

// Key and dataset column are the same text.
struct ColumnRow {
    const char* column;
    const char* apiField;
    TJSONTipoCampo kind = tpString;
};

// Keyed by the payload's field name; the entry's column and field stay empty.
struct ApiFieldRow {
    const char* apiField;
    TJSONTipoCampo kind = tpString;
};

// The names are the record's and the service's own, typos included ("COMPLEMENTO_CEDENTE"
// is the payer's address complement, "ConvenioDensidaDeRemessa" is spelled so). An empty
// column means the payload field has no source column.
constexpr ColumnRow kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
    {"EMAIL_FINANCEIRO", "SacadoEmail"},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
    {"BAIRRO", "SacadoEnderecoBairro"},
    {"CEP", "SacadoEnderecoCep"},
    {"CIDADE", "SacadoEnderecoCidade"},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
    {"ENDERECO", "SacadoEnderecoLogradouro"},
    {"SacadoEnderecoPais", "SacadoEnderecoPais"},
    {"UF", "SacadoEnderecoUf"},
    {"NOME_CLIENTE", "SacadoNome"},
    {"SacadoTelefone", "SacadoTelefone"},
    {"SacadoCelular", "SacadoCelular"},
    {"DATA_EMISSAO", "TituloDataEmissao"},
    {"DATA_VENCIMENTO", "TituloDataVencimento"},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
    {"NUMERO_TITULO", "TituloNumeroDocumento"},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite"},
    {"TituloDocEspecie", "TituloDocEspecie"},
    {"", "TituloCodDesconto"},
    {"DATA_DESCONTO", "TituloDataDesconto"},
    {"DESCONTO", "TituloValorDescontoTaxa"},
    {"", "TituloCodDesconto2"},
    {"", "TituloDataDesconto2"},
    {"", "TituloValorDescontoTaxa2"},
    {"", "TituloCodigoJuros"},
    {"", "TituloDataJuros"},
    {"", "TituloValorJuros"},
    {"TituloCodigoMulta", "TituloCodigoMulta"},
    {"TituloDataMulta", "TituloDataMulta"},
    {"MULTA", "TituloValorMultaTaxa"},
    {"TituloCodProtesto", "TituloCodProtesto"},
    {"DIAS_PROTESTO", "TituloPrazoProtesto"},
    {"", "TituloCodBaixaDevolucao"},
    {"", "TituloPrazoBaixa"},
    {"", "TituloSacadorAvalista"},
    {"", "TituloSacadorAvalistaEndereco"},
    {"", "TituloSacadorAvalistaCidade"},
    {"", "TituloSacadorAvalistaCEP"},
    {"", "TituloSacadorAvalistaUF"},
    {"", "TituloInscricaoSacadorAvalista"},
    {"", "TituloEmissaoBoleto"},
    {"", "TituloCategoria"},
    {"", "TituloPostagemBoleto"},
    {"", "TituloCodEmissaoBloqueto"},
    {"", "TituloOutrosAcrescimos"},
    {"", "TituloInformacoesAdicionais"},
    {"", "TituloInstrucoes"},
    {"", "TituloParcela"},
    {"", "TituloVariacaoCarteira"},
    {"", "TituloCodigoReferencia"},
    {"", "TituloTipoCobranca"},
};
constexpr ColumnRow kImpressao[] = {{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger}};
constexpr ApiFieldRow kCedente[] = {
    {"CedenteRazaoSocial"},        {"CedenteNomeFantasia"},   {"CedenteCPFCNPJ"},
    {"CedenteEnderecoLogradouro"}, {"CedenteEnderecoNumero"}, {"CedenteEnderecoComplemento"},
    {"CedenteEnderecoBairro"},     {"CedenteEnderecoCEP"},    {"CedenteEnderecoCidadeIBGE"},
    {"CedenteTelefone"},           {"CedenteEmail"},
};
constexpr ApiFieldRow kConta[] = {
    {"ContaCodigoBanco"},
    {"ContaAgencia"},
    {"ContaAgenciaDV"},
    {"ContaNumero"},
    {"ContaNumeroDV"},
    {"ContaTipo"},
    {"ContaCodigoBeneficiario"},
    {"ContaCodigoEmpresa"},
    {"ContaValidacaoAtiva", tpBoolean},
    {"ContaImpressaoAtualizada", tpBoolean},
};
constexpr ApiFieldRow kConvenio[] = {
    {"ConvenioNumero"},
    {"ConvenioDescricao"},
    {"ConvenioCarteira"},
    {"ConvenioEspecie"},
    {"ConvenioPadraoCNAB"},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa"},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId"},
    {"ConvenioApiKey"},
    {"ConvenioApiSecret"},
    {"ConvenioEstacao"},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

template <std::size_t N>
std::unique_ptr<FieldList> keyedByColumn(const ColumnRow (&rows)[N])
{
    auto list = std::make_unique<FieldList>();
    list->reserve(N);
    for (const ColumnRow& row : rows) {
        const QString column = QString::fromLatin1(row.column);
        list->push_back({column, TDeDadosParaJSON(column, QString::fromLatin1(row.apiField), row.kind)});
    }
    return list;
}

template <std::size_t N>
std::unique_ptr<FieldList> keyedByApiField(const ApiFieldRow (&rows)[N])
{
    auto list = std::make_unique<FieldList>();
    list->reserve(N);
    for (const ApiFieldRow& row : rows)
        list->push_back({QString::fromLatin1(row.apiField), TDeDadosParaJSON(QString(), QString(), row.kind)});
    return list;
}

// Clears the variable before freeing the list, so that it never points at a freed list.
void release(const FieldList*& variable)
{
    const FieldList* list = variable;
    variable = nullptr;
    delete list;
}

}  // namespace

QString kindName(TJSONTipoCampo kind)
{
    switch (kind) {
    case tpString:
        return QStringLiteral("tpString");
    case tpNumeric:
        return QStringLiteral("tpNumeric");
    case tpInteger:
        return QStringLiteral("tpInteger");
    case tpBoolean:
        return QStringLiteral("tpBoolean");
    case tpDate:
        return QStringLiteral("tpDate");
    case tpDateTime:
        return QStringLiteral("tpDateTime");
    case tpMoney:
        return QStringLiteral("tpMoney");
    }
    return QString::number(static_cast<int>(kind));
}

std::vector<NamedFieldList> fieldLists()
{
    return {{QStringLiteral("ListaCamposTitulo"), ListaCamposTitulo},
            {QStringLiteral("ListaCamposImpressao"), ListaCamposImpressao},
            {QStringLiteral("ListaCamposCedente"), ListaCamposCedente},
            {QStringLiteral("ListaCamposConta"), ListaCamposConta},
            {QStringLiteral("ListaCamposConvenio"), ListaCamposConvenio}};
}

bool buildFieldMap()
{
    if (ListaCamposTitulo)
        return false;
    // All five are made before any is published, so a failure leaves no half-built map.
    auto titulo = keyedByColumn(kTitulo);
    auto impressao = keyedByColumn(kImpressao);
    auto cedente = keyedByApiField(kCedente);
    auto conta = keyedByApiField(kConta);
    auto convenio = keyedByApiField(kConvenio);
    ListaCamposTitulo = titulo.release();
    ListaCamposImpressao = impressao.release();
    ListaCamposCedente = cedente.release();
    ListaCamposConta = conta.release();
    ListaCamposConvenio = convenio.release();
    return true;
}

void freeFieldMap()
{
    // Each list owns its entries, so freeing the list frees every entry exactly once.
    release(ListaCamposTitulo);
    release(ListaCamposImpressao);
    release(ListaCamposCedente);
    release(ListaCamposConta);
    release(ListaCamposConvenio);
}

}  // namespace zorva::billing
