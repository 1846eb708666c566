// The payload built from one record: each value converted by its entry's kind, under a
// Brazilian locale (whose decimal separator is a comma), and rows that cannot become one.

#include <billing/BankSlipPayload.h>
#include <billing/UDeDadosParaJSON.h>

#include <QJsonDocument>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace zorva::billing;

namespace {

QJsonObject objectOf(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

std::string text(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

class BankSlipPayload : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // The C library's too, where the system has it.
        m_previousCLocale = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "pt_BR.UTF-8");
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, m_previousCLocale.c_str());
        QLocale::setDefault(QLocale::c());
    }

    ScopedFieldMap m_map;
    std::string m_previousCLocale;
};

struct ValueCase {
    const char* row;
    const char* payload;
    const char* why;
};

const ValueCase kValueCases[] = {
    // Amounts: two decimals, ".", rounded half away from zero on the decimal value.
    {R"({"VALOR": 150.5})", R"({"TituloValor": "150.50"})", "always two decimals"},
    {R"({"VALOR": 10})", R"({"TituloValor": "10.00"})", "a whole amount"},
    {R"({"VALOR": 2.675})", R"({"TituloValor": "2.68"})", "its double lies just below 2.675"},
    {R"({"VALOR": 1.005})", R"({"TituloValor": "1.01"})", "its double lies just below 1.005"},
    {R"({"VALOR": -0.125})", R"({"TituloValor": "-0.13"})", "half away from zero, below zero too"},
    {R"({"VALOR": 99.995})", R"({"TituloValor": "100.00"})", "the carry reaches the integer part"},
    {R"({"VALOR": "-0.001"})", R"({"TituloValor": "0.00"})", "no negative zero"},
    {R"({"VALOR": "0.125"})", R"({"TituloValor": "0.13"})", "an amount given as text"},
    {R"({"VALOR": "007.1"})", R"({"TituloValor": "7.10"})", "leading zeros of a text"},
    {R"({"VALOR": "12345678901234.565"})", R"({"TituloValor": "12345678901234.57"})",
     "a text keeps digits a double would lose (its double lies below .565)"},
    {R"({"VALOR": 9e13})", R"({"TituloValor": "90000000000000.00"})", "never an exponent"},
    {R"({"VALOR": "-90071992547409.905"})", R"({"TituloValor": "-90071992547409.91"})",
     "the largest amount: 2^53 - 1 cents"},
    // Whole numbers, as numbers or texts of digits.
    {R"({"TIPO_IMPRESSAO_PLUGBOLETO": 2})", R"({"TipoImpressao": 2})", "the print type"},
    {R"({"Conta": "-42"})", R"({"Conta": -42})", "a text of digits"},
    {R"({"ConvenioDensidaDeRemessa": "0012"})", R"({"ConvenioDensidaDeRemessa": 12})", "leading zeros"},
    {R"({"Conta": 9007199254740991})", R"({"Conta": 9007199254740991})", "the largest exact whole number"},
    // Booleans and texts as given; dates stay texts.
    {R"({"ContaValidacaoAtiva": true, "ConvenioNossoNumeroBanco": false})",
     R"({"ContaValidacaoAtiva": true, "ConvenioNossoNumeroBanco": false})", "booleans"},
    {R"({"DATA_VENCIMENTO": "15/01/2027"})", R"({"TituloDataVencimento": "15/01/2027"})", "a date is a text"},
    {R"({"CODIGO_BANCO": "001"})", R"({"CedenteContaCodigoBanco": "001"})", "a code keeps its zeros"},
    // Numbers in text columns, as real datasets carry them: their text, never an exponent.
    {R"({"CODIGO_BANCO": 341})", R"({"CedenteContaCodigoBanco": "341"})", "a whole number"},
    {R"({"CNPJ_CLIENTE": 11222333000181, "DESCONTO": -2.5, "MULTA": 1e-7})",
     R"({"SacadoCPFCNPJ": "11222333000181", "TituloValorDescontoTaxa": "-2.5", "TituloValorMultaTaxa": "0.0000001"})",
     "fourteen digits, a fraction, a small number"},
    {R"({"SacadoTelefone": "+55 11 5555-0100"})", R"({"SacadoTelefone": "+55 11 5555-0100"})",
     "a column named like its field"},
    {R"({"CedenteRazaoSocial": "Frigorífico Açaí Ltda."})", R"({"CedenteRazaoSocial": "Frigorífico Açaí Ltda."})",
     "a list keyed by the field name"},
    // What a row holds beyond the map is left out.
    {R"({"BAIRRO": null, "": "x", "ID_TITULO": 7, "CEP": "01001-000"})", R"({"SacadoEnderecoCep": "01001-000"})",
     "nulls, the empty column and unknown columns"},
};

}  // namespace

TEST_F(BankSlipPayload, ConvertsEachValueByItsKindWhateverTheLocale)
{
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(std::string(c.row) + " (" + c.why + ")");
        EXPECT_EQ(text(bankSlipPayload(QByteArray(c.row))), text(objectOf(c.payload)));
    }
}

TEST_F(BankSlipPayload, MapsAWholeRecordToOneFlatObject)
{
    const QJsonObject payload = bankSlipPayload(objectOf(R"({
        "NUMERO_TITULO": "000123", "VALOR": 1234.5, "DATA_EMISSAO": "02/01/2027",
        "NOME_CLIENTE": "Açougue Boa Carne", "CNPJ_CLIENTE": "11222333000181", "UF": "SP",
        "TIPO_IMPRESSAO_PLUGBOLETO": 0, "CedenteCPFCNPJ": "99888777000166", "ContaAgencia": "0001",
        "ContaImpressaoAtualizada": false, "ConvenioNumero": "4567", "Conta": 3})"));

    EXPECT_EQ(text(payload), text(objectOf(R"({
        "TituloNumeroDocumento": "000123", "TituloValor": "1234.50", "TituloDataEmissao": "02/01/2027",
        "SacadoNome": "Açougue Boa Carne", "SacadoCPFCNPJ": "11222333000181", "SacadoEnderecoUf": "SP",
        "TipoImpressao": 0, "CedenteCPFCNPJ": "99888777000166", "ContaAgencia": "0001",
        "ContaImpressaoAtualizada": false, "ConvenioNumero": "4567", "Conta": 3})")));
}

struct RefusedCase {
    const char* row;
    const char* message;  // the message starts so
};

const RefusedCase kRefusedCases[] = {
    {"VALOR\": 1", "the row is not valid JSON: "},
    {"", "the row is not valid JSON: "},
    {R"([{"VALOR": 1}])", "the row must be a JSON object of column names and values"},
    {R"({"VALOR": "1.234,50"})", R"(column "VALOR" (tpMoney): expected an amount)"},
    {R"({"VALOR": "12,5"})", R"(column "VALOR" (tpMoney): expected an amount)"},
    {R"({"VALOR": "5."})", R"(column "VALOR" (tpMoney): expected an amount)"},
    {R"({"VALOR": ".5"})", R"(column "VALOR" (tpMoney): expected an amount)"},
    {R"({"VALOR": "1e3"})", R"(column "VALOR" (tpMoney): expected an amount)"},
    {R"({"VALOR": " 5"})", R"(column "VALOR" (tpMoney): expected an amount)"},
    {R"({"VALOR": ""})", R"(column "VALOR" (tpMoney): expected an amount)"},
    {R"({"VALOR": true})", R"(column "VALOR" (tpMoney): expected an amount)"},
    {R"({"TIPO_IMPRESSAO_PLUGBOLETO": 2.5})", R"(column "TIPO_IMPRESSAO_PLUGBOLETO" (tpInteger): expected a whole)"},
    {R"({"Conta": 9007199254740992})", R"(column "Conta" (tpInteger): expected a whole)"},
    {R"({"Conta": "1.0"})", R"(column "Conta" (tpInteger): expected a whole)"},
    {R"({"Conta": "-"})", R"(column "Conta" (tpInteger): expected a whole)"},
    {R"({"Conta": "99999999999999999999"})", R"(column "Conta" (tpInteger): expected a whole)"},
    {R"({"ContaValidacaoAtiva": "true"})", R"(column "ContaValidacaoAtiva" (tpBoolean): expected true or false)"},
    {R"({"ConvenioUtilizaVan": 1})", R"(column "ConvenioUtilizaVan" (tpBoolean): expected true or false)"},
    {R"({"VALOR": 1e300})", R"(column "VALOR" (tpMoney): expected an amount from -90071992547409.91 to)"},
    {R"({"VALOR": "90071992547409.915"})", R"(column "VALOR" (tpMoney): expected an amount from)"},
    {R"({"CODIGO_BANCO": true})", R"(column "CODIGO_BANCO" (tpString): expected a text, or a number)"},
    {R"({"CNPJ_CLIENTE": 9007199254740992})", R"(column "CNPJ_CLIENTE" (tpString): expected a text, or a number)"},
    {R"({"DATA_VENCIMENTO": {"dia": 15}})", R"(column "DATA_VENCIMENTO" (tpString): expected a text)"},
};

TEST_F(BankSlipPayload, RefusesRowsThatCannotBecomeAPayloadNamingTheColumn)
{
    for (const RefusedCase& c : kRefusedCases) {
        SCOPED_TRACE(c.row);
        try {
            bankSlipPayload(QByteArray(c.row));
            ADD_FAILURE() << "accepted";
        } catch (const PayloadError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
    // JSON text cannot carry an infinite amount; a row built in code can.
    EXPECT_THROW(bankSlipPayload(QJsonObject{{"VALOR", qInf()}}), PayloadError);
}

TEST_F(BankSlipPayload, NeverQuotesTheRefusedValue)
{
    try {
        bankSlipPayload(QByteArray(R"({"ConvenioApiSecret": ["s3cr3t-key"]})"));
        ADD_FAILURE() << "accepted";
    } catch (const PayloadError& error) {
        EXPECT_STREQ(error.what(), R"(column "ConvenioApiSecret" (tpString): expected a text, or a number below )"
                                   R"(9007199254740992 either way (give larger ones as text); got an array)");
    }
}
