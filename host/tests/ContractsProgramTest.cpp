// zorva-contracts as integrators run it: help, the interface list, WSDL and envelopes of
// the registered transport contracts, a call answered with a SOAP Fault, and the bank-slip
// field map with its payload.

#include "ProgramRun.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zorva::host {

namespace {

ProgramRun contracts(const QStringList& args)
{
    return runProgram(QStringLiteral("zorva-contracts"), args);
}

TEST(ContractsProgram, EveryCommandHasHelpAndWrongUseIsExplained)
{
    for (const char* command : {"interfaces", "wsdl", "envelope", "call", "fieldmap", "bankslip"}) {
        const ProgramRun run = contracts({command, "--help"});
        EXPECT_EQ(run.exitCode, 0) << command;
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: zorva-contracts ") + command)) << run.out.toStdString();
    }
    EXPECT_EQ(contracts({"--help"}).exitCode, 0);
    struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"frobnicate"}, "unknown command frobnicate"},
        {{"wsdl", "INada"}, "no interface INada"},
        {{"interfaces", "extra"}, "expected 0 argument(s)"},
        {{"wsdl"}, "expected 1 argument(s)"},
        {{"wsdl", "ICargas", "--endpoint"}, "--endpoint needs a value"},
        {{"call", "ICargas", "AdicionarCarga", "--json", "{}"}, "call needs --endpoint URL"},
        {{"bankslip"}, "give the record with --json"},
        {{"bankslip", "--json", "[1]"}, "--json needs a JSON object"},
        {{"bankslip", "--json", R"({"VALOR": "1.234,50"})"}, "column \"VALOR\" (tpMoney)"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = contracts(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << c.args.join(' ').toStdString() << ": " << run.err.toStdString();
    }
}

class RegisteredContracts : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ProgramRun run = contracts({"interfaces"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        lines = run.out.split('\n', Qt::SkipEmptyParts);
    }
    QStringList lines;
};

TEST_F(RegisteredContracts, TheTenInterfacesAreListedWithStyleAndOperationCount)
{
    const char* expected[][4] = {
        {"WSCargas\tICargas", "document", "utf-8", "101"},
        {"WSNFe\tINFe", "document", "utf-8", "34"},
        {"WSCTe\tICTe", "document", "utf-8", "42"},
        {"WSMDFe\tIMDFe", "document", "utf-8", "11"},
        {"WSIntegracaoRavex\tSiviraFullWebServiceHttpGet", "rpc", "utf-8", "11"},
        {"WSIntegracaoRavex\tSiviraFullWebServiceHttpPost", "rpc", "utf-8", "11"},
        {"WSIntegracaoRavex\tSiviraFullWebServiceSoap", "document", "utf-8", "27"},
        {"WS_PamCard\tWSTransacional", "document", "", "1"},
        {"WS_CEP\tIQVDCep", "rpc", "utf-8", "9"},
        {"WS_MDE\tIQVD", "rpc", "utf-8", "9"},
    };
    ASSERT_EQ(lines.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const QStringList fields = lines[i].split('\t');
        ASSERT_EQ(fields.size(), 6) << lines[i].toStdString();
        EXPECT_EQ(fields[0] + '\t' + fields[1], expected[i][0]);
        EXPECT_EQ(fields[2], expected[i][1]) << lines[i].toStdString();
        EXPECT_EQ(fields[3], expected[i][2]) << lines[i].toStdString();
        EXPECT_EQ(fields[5], expected[i][3]) << lines[i].toStdString();
    }
    EXPECT_TRUE(lines[0].contains("ICargas/%operationName%"));
    EXPECT_TRUE(lines[8].contains("\turn:U_QVD-IQVDCep#%operationName%\t"));
}

TEST_F(RegisteredContracts, AnRpcEncodedInterfaceHasItsWsdlAndEnvelope)
{
    const ProgramRun wsdl = contracts({"wsdl", "IQVDCep", "--endpoint", "http://example.invalid/cep"});
    ASSERT_EQ(wsdl.exitCode, 0) << wsdl.err.toStdString();
    EXPECT_EQ(wsdl.out.count(R"(<soap:body use="encoded" namespace="urn:U_QVD-IQVDCep")"), 2 * 9) << "input and output";
    EXPECT_TRUE(wsdl.out.contains(R"(<wsdl:part name="RecsOut" type="xs:int" />)"));
    EXPECT_TRUE(wsdl.out.contains(R"(<xs:restriction base="soapenc:Array">)"));

    // Its parameters carry no registration flags: each must be given.
    const ProgramRun envelope = contracts(
        {"envelope", "IQVDCep", "ConsultaCep", "--json", R"({"pHashAut": "h", "cep": "01001000", "pInfo": ""})"});
    ASSERT_EQ(envelope.exitCode, 0) << envelope.err.toStdString();
    EXPECT_TRUE(
        envelope.out.contains(R"(<ns1:ConsultaCep soap:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">)"
                              R"(<pHashAut xsi:type="xsd:string">h</pHashAut>)"
                              R"(<cep xsi:type="xsd:string">01001000</cep><pInfo xsi:type="xsd:string"></pInfo>)"
                              R"(</ns1:ConsultaCep>)"))
        << envelope.out.toStdString();
}

TEST_F(RegisteredContracts, TheHttpGetFormIsNeverCalledAndThePasswordIsNotShown)
{
    const ProgramRun envelope = contracts({"envelope", "SiviraFullWebServiceSoap", "Autenticar", "--json",
                                           R"({"Login": "operador", "Senha": "s3gr3d0"})"});
    ASSERT_EQ(envelope.exitCode, 0) << envelope.err.toStdString();
    EXPECT_TRUE(envelope.out.contains("<ns1:Login>operador</ns1:Login><ns1:Senha>********</ns1:Senha>"))
        << envelope.out.toStdString();
    EXPECT_FALSE(envelope.out.contains("s3gr3d0"));

    const ProgramRun run = contracts({"call", "SiviraFullWebServiceHttpGet", "Autenticar", "--json",
                                      R"({"Login": "operador", "Senha": "s3gr3d0"})", "--endpoint",
                                      "http://127.0.0.1:9/sivirafull/Service.asmx"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("is not sent, since a GET request would carry its parameters"))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("s3gr3d0"));
}

TEST_F(RegisteredContracts, WsdlAndEnvelopeOfAnOperation)
{
    const ProgramRun wsdl = contracts({"wsdl", "IMDFe", "--endpoint", "http://example.invalid/IMDFe"});
    ASSERT_EQ(wsdl.exitCode, 0) << wsdl.err.toStdString();
    EXPECT_TRUE(wsdl.out.contains(R"(<soap:address location="http://example.invalid/IMDFe" />)"));
    EXPECT_EQ(wsdl.out.count("<wsdl:operation "), 2 * 11) << "port type and binding";

    const ProgramRun envelope =
        contracts({"envelope", "IMDFe", "AtualizarSituacaoMDFeAquaviario", "--json",
                   R"({"chaveMDFe": "123", "statusMDFe": "Encerrado", "dataEvento": "2024-03-01T08:30:00-03:00",)"
                   R"( "motivo": null})"});
    ASSERT_EQ(envelope.exitCode, 0) << envelope.err.toStdString();
    const ProgramRun notAnObject = contracts({"envelope", "IMDFe", "BuscarMDFes", "--json", "[1]"});
    EXPECT_EQ(notAnObject.exitCode, 2);
    EXPECT_TRUE(notAnObject.err.contains("--json needs a JSON object")) << notAnObject.err.toStdString();
    EXPECT_TRUE(envelope.out.contains(QRegularExpression(
        "<ns1:AtualizarSituacaoMDFeAquaviario><ns1:chaveMDFe>123</ns1:chaveMDFe>"
        "<ns1:statusMDFe>Encerrado</ns1:statusMDFe><ns1:dataEvento>2024-03-01T08:30:00-03:00</ns1:dataEvento>"
        "<ns1:motivo xsi:nil=\"true\"/></ns1:AtualizarSituacaoMDFeAquaviario>")))
        << envelope.out.toStdString();
}

// Nothing is written for a request the service could not take: a value that may not be
// absent is missing, or a text holds what XML 1.0 cannot carry.
TEST_F(RegisteredContracts, RequestsThatCannotBeValidAreRefusedNamingWhatIsWrong)
{
    struct Case {
        const char* operation;
        const char* json;
        const char* message;
    } cases[] = {
        {"CriarFaixaTemperatura", R"({"codigoIntegracao": "x"})",
         "CriarFaixaTemperatura.faixaInicial, CriarFaixaTemperatura.faixaFinal may each not be absent"},
        {"FecharCarga", "{}", "FecharCarga.protocoloIntegracaoCarga may not be absent"},
        {"ConsultarCargaAtivaPorNumero", R"({"numeroCarga": "a\u0001b\u0000c"})",
         "ConsultarCargaAtivaPorNumero.numeroCarga: the text holds U+0001, a character XML 1.0 cannot carry"},
        {"ConsultarCargaAtivaPorNumero", R"({"numeroCarga": "ab\u0000c"})", "the text holds U+0000"},
        {"ConsultarCargaAtivaPorNumero", R"({"numeroCarga": "\uffff"})", "the text holds U+FFFF"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = contracts({"envelope", "ICargas", c.operation, "--json", c.json});
        EXPECT_EQ(run.exitCode, 1) << c.json;
        EXPECT_TRUE(run.err.contains(c.message)) << c.json << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    // Tab, line feed and carriage return are characters of XML.
    EXPECT_EQ(
        contracts({"envelope", "ICargas", "FecharCarga", "--json", R"({"protocoloIntegracaoCarga": 7})"}).exitCode, 0);
    const ProgramRun wsdl = contracts({"wsdl", "ICargas"});
    ASSERT_EQ(wsdl.exitCode, 0) << wsdl.err.toStdString();
    EXPECT_TRUE(wsdl.out.contains(R"(<xs:element minOccurs="1" name="faixaInicial" type="xs:decimal" />)"))
        << "CriarFaixaTemperatura's limits may not be absent";
    EXPECT_TRUE(
        wsdl.out.contains(R"(<xs:element minOccurs="0" name="faixaInicial" nillable="true" type="xs:decimal" />)"))
        << "AtualizarFaixaTemperatura's may";
    EXPECT_TRUE(wsdl.out.contains(R"(="http://schemas.datacontract.org/2004/07/SGT.WebService")"))
        << "the standard namespaces";
}

// Answers one request with a SOAP Fault; prints its port first.
constexpr const char* faultServer = R"(
import http.server, sys
class Fault(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers["Content-Length"]))
        body = (b'<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault>'
                b'<faultcode>s:Server</faultcode><faultstring>carga inexistente</faultstring></s:Fault></s:Body></s:Envelope>')
        self.send_response(500)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Fault)
print(server.server_port, flush=True)
server.handle_request()
)";

TEST_F(RegisteredContracts, AFaultIsPrintedWithCodeAndTextAndEndsWithStatusOne)
{
    QProcess server;
    server.start("/usr/bin/python3", {"-c", faultServer});
    ASSERT_TRUE(server.waitForReadyRead(30000));
    const QString port = QString::fromUtf8(server.readLine()).trimmed();
    const ProgramRun run =
        contracts({"call", "ICargas", "FecharCarga", "--json", R"({"protocoloIntegracaoCarga": 7})", "--endpoint",
                   "http://user:hunter2@127.0.0.1:" + port + "/ICargas", "--timeout", "10"});
    server.waitForFinished(10000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "fault: Server: carga inexistente\n");
    EXPECT_TRUE(run.out.isEmpty());
}

}  // namespace

TEST(ContractsProgram, TheFieldMapListsItsFiveListsAndBuildsAPayload)
{
    const ProgramRun map = contracts({"fieldmap"});
    ASSERT_EQ(map.exitCode, 0) << map.err.toStdString();
    const QStringList lines = map.out.split('\n', Qt::SkipEmptyParts);
    QMap<QString, int> perList;
    for (const QString& line : lines) {
        const QStringList fields = line.split('\t');
        ASSERT_EQ(fields.size(), 6) << line.toStdString();
        ++perList[fields[0]];
    }
    EXPECT_EQ(perList.value("ListaCamposTitulo"), 58);
    EXPECT_EQ(perList.value("ListaCamposImpressao"), 1);
    EXPECT_EQ(perList.value("ListaCamposCedente"), 11);
    EXPECT_EQ(perList.value("ListaCamposConta"), 10);
    EXPECT_EQ(perList.value("ListaCamposConvenio"), 15);

    const ProgramRun payload = contracts({"bankslip", "--json", R"({"VALOR": 1234.5, "CODIGO_BANCO": 341})"});
    ASSERT_EQ(payload.exitCode, 0) << payload.err.toStdString();
    EXPECT_TRUE(payload.out.contains(R"("TituloValor": "1234.50")")) << payload.out.toStdString();
    EXPECT_TRUE(payload.out.contains(R"("CedenteContaCodigoBanco": "341")")) << payload.out.toStdString();
    const ProgramRun huge = contracts({"bankslip", "--json", R"({"VALOR": 1e300})"});
    EXPECT_EQ(huge.exitCode, 2);
    EXPECT_TRUE(huge.err.contains(R"(column "VALOR" (tpMoney): expected an amount from)")) << huge.err.toStdString();
}

}  // namespace zorva::host
