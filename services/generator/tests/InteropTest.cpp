// Our requests and responses against two independent SOAP stacks from Debian, on
// 127.0.0.1 only: a spyne server that validates each request against the schema of its
// own models and answers it, and zeep building the same requests from our WSDL.
// Skipped only when python3-spyne or python3-zeep is not installed.

#include "WSCargas.h"
#include "WSNFe.h"

#include <soap/Errors.h>
#include <soap/Json.h>
#include <soap/Proxy.h>
#include <soap/Wsdl.h>
#include <testing/TempFolder.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

#include <clocale>

namespace {

namespace soap = zorva::soap;

// A fixed interpreter path, used by the module probe, the spyne server and the zeep comparison
// script alike.
constexpr const char* python = "/usr/bin/python3";
const QString interopFolder = QStringLiteral(INTEROP_FOLDER);

// Imports both modules in one interpreter. The result is true only if it finishes within 30
// seconds with a normal exit and code 0, so a missing module makes the suite skip.
bool haveIndependentStacks()
{
    QProcess probe;
    probe.start(python, {"-c", "import spyne, zeep"});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// icargas and infe return each unit's first interface. It names the URL path and is searched by
// findOperation.
const soap::InterfaceInfo& icargas()
{
    return *zorva::contracts::wscargas::WSCargas_unit.interfaces[0];
}

const soap::InterfaceInfo& infe()
{
    return *zorva::contracts::wsnfe::WSNFe_unit.interfaces[0];
}

class Interop : public ::testing::Test {
protected:
    // One server serves the whole suite. When the stacks are missing, server stays null, and SetUp
    // turns that into a skip.
    static void SetUpTestSuite()
    {
        if (!haveIndependentStacks())
            return;
        server = new QProcess;
        server->start(python, {interopFolder + "/fixture_server.py"});
        // The script's first output line is taken as the port. If nothing arrives within 60
        // seconds, or the line is not a number (toInt gives 0), port stays 0 and SetUp fails with
        // the server's stderr.
        if (server->waitForReadyRead(60000))
            port = server->readLine().trimmed().toInt();
    }
    static void TearDownTestSuite()
    {
        if (server) {
            // The process is killed and waited for before the QProcess is deleted, and server is
            // reset so a later check sees no server.
            server->kill();
            server->waitForFinished();
            delete server;
            server = nullptr;
        }
    }
    void SetUp() override
    {
        if (!server)
            GTEST_SKIP() << "python3-spyne and python3-zeep are not installed (scripts/setup-deps.sh installs them)";
        // Runs only when the stacks exist. port 0 means the startup read in SetUpTestSuite failed.
        ASSERT_GT(port, 0) << "the spyne server did not start: " << server->readAllStandardError().toStdString();
        // A Brazilian desktop: decimals must still travel with a point.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Both Qt's default locale and the C library locale are set, so number formatting through
        // either path sees the Brazilian comma separator.
        std::setlocale(LC_ALL, "pt_BR.UTF-8");
    }
    void TearDown() override
    {
        // Restores the C locale for both Qt and the C library, so other tests in this binary are
        // unaffected.
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
    }

    static std::string url(const soap::InterfaceInfo& interface)
    {
        // Each interface is served under its own name on the port the server reported.
        return "http://127.0.0.1:" + std::to_string(port) + "/" + interface.name;
    }

    static soap::Arguments arguments(const soap::InterfaceInfo& interface, const char* operation, const char* json)
    {
        // Builds the argument set for the named operation, then fills it from the JSON object. The
        // JSON text must be a valid object, since an unparsable document yields an empty one.
        soap::Arguments call(*soap::findOperation(interface, operation));
        soap::argumentsFromJson(call, QJsonDocument::fromJson(json).object());
        return call;
    }

    static QJsonObject call(const soap::InterfaceInfo& interface, const char* operation, const char* json)
    {
        // A new proxy with a 20-second transport timeout is made for each call, so calls share no
        // connection state.
        soap::Proxy proxy(interface, std::make_unique<soap::HttpTransport>(url(interface), std::chrono::seconds(20)));
        soap::Arguments call = arguments(interface, operation, json);
        soap::Field result = proxy.call(call);
        // The result is turned into JSON so the cases can walk it by dotted paths.
        return soap::fieldToJson(result).toObject();
    }

    static inline QProcess* server = nullptr;
    static inline int port = 0;
};

// One request mixes null, decimals given as strings so their exact digits survive (1234.50, 2.5),
// arrays of int, string and objects, an enumeration and nested objects with arrays of their own.
constexpr const char* fullPedido = R"({
    "protocolo": {"RastreamentoPedido": "R-1", "protocoloIntegracaoCarga": 7},
    "pedido": {"Codigos": [1, 2], "DataEntrega": "2024-03-01T08:30:00-03:00", "Forma": "Provisoria",
               "FormaOpcional": null, "Lacres": ["a", "b"], "NumeroPedido": "P1", "PesoBruto": "1234.50",
               "Produtos": [{"Codigo": "X", "Quantidade": "2.5"}, {"Codigo": "Y"}],
               "Veiculo": {"Placa": "ABC", "Reboques": [{"Placa": "R"}]},
               "protocoloPedido": "9007199254740993"}})";

TEST_F(Interop, TheServerValidatesAndAnswersEachCall)
{
    struct Case {
        const char* name;
        const soap::InterfaceInfo& interface;
        const char* operation;
        const char* arguments;
        // A dotted path where numeric steps index arrays. For example, "Objeto.0.PesoBruto" means
        // key Objeto, then item 0, then key PesoBruto.
        const char* member;  // of the result, dotted
        QJsonValue expected;
    } cases[] = {
        {"nil, exact decimal, arrays of int, string and objects, enumeration", icargas(), "AdicionarPedido", fullPedido,
         "Objeto.RastreamentoPedido", "1234.50"},
        {"the same call, objects counted", icargas(), "AdicionarPedido", fullPedido, "Objeto.protocoloIntegracaoPedido",
         2},
        {"its SOAP action", icargas(), "AdicionarPedido", fullPedido, "Mensagem",
         "urn:zorva:test:service/ICargas/AdicionarPedido"},
        {"one operation on ICargas", icargas(), "SolicitarCancelamentoDoPedido",
         R"({"protocoloIntegracaoPedido": 5, "motivoDoCancelamento": null})", "Mensagem",
         "urn:zorva:test:service/ICargas/SolicitarCancelamentoDoPedido"},
        {"the same operation on INFe", infe(), "SolicitarCancelamentoDoPedido",
         R"({"protocoloIntegracaoPedido": 5, "motivoDoCancelamento": "m"})", "Mensagem",
         "urn:zorva:test:service/INFe/SolicitarCancelamentoDoPedido"},
        {"an absent decimal", icargas(), "AtualizarFaixaTemperatura",
         R"({"codigoIntegracao": "F1", "faixaInicial": null})", "Objeto", true},
        {"an array of int in a page", icargas(), "AgruparCargas", R"({"ProtocoloCargas": [1, 2, 3]})",
         "Objeto.NumeroTotalDeRegistro", 6},
        {"an array of int read back", icargas(), "AgruparCargas", R"({"ProtocoloCargas": [1, 2, 3]})", "Objeto.Itens",
         QJsonArray{1, 2, 3}},
        {"a decimal read back exactly", icargas(), "BuscarPedidos", "{}", "Objeto.0.PesoBruto", "1234.50"},
        {"an enumeration read back", icargas(), "BuscarPedidos", "{}", "Objeto.0.Forma", "Provisoria"},
        {"strings read back", icargas(), "BuscarPedidos", "{}", "Objeto.0.Lacres", QJsonArray{"x", "y"}},
        {"objects in an array read back", icargas(), "BuscarPedidos", "{}", "Objeto.0.Produtos.0.Quantidade", "0.001"},
        {"the Booking family", icargas(), "RecebimentoBooking",
         R"({"booking": {"BookingDate": "2024-05-02T10:00:00-03:00", "BookingNumber": 1, "Despachante": "D"}})",
         "Mensagem", "2024-05-02T10:00:00-03:00"},
        {"the other Pedido", icargas(), "ResumirPedido", R"({"pedido": {"Numero": "1", "Valor": "10.25"}})", "Mensagem",
         "10.25"},
        {"an enumeration and a dateTime parameter", icargas(), "AverbarCarga",
         R"({"forma": "Definitiva", "dataEvento": "2024-01-02T03:04:05Z"})", "Mensagem",
         "Definitiva 2024-01-02T03:04:05+00:00"},
        {"a stream body", infe(), "EnviarArquivoXMLNFe", R"({"arquivo": "PG5mZS8+"})", "Objeto", "<nfe/>"},
    };
    for (const Case& c : cases) {
        QJsonValue value = call(c.interface, c.operation, c.arguments);
        // A missing key or index yields an undefined value, which then fails the comparison
        // instead of throwing.
        for (const QString& step : QString(c.member).split('.')) {
            bool index = false;
            const int i = step.toInt(&index);
            value = index ? value.toArray().at(i) : value.toObject().value(step);
        }
        EXPECT_EQ(value, c.expected) << c.name << ": " << c.member;
    }
}

TEST_F(Interop, UnknownElementsOfAResponseAreKept)
{
    // Response elements absent from our contract are expected under "#unknown". There must be two,
    // and the second carries the codigo sent, "Ana", as element text.
    const QJsonObject result = call(icargas(), "BuscarCliente", R"({"codigo": "Ana"})");
    const QJsonArray unknown = result["Objeto"].toObject()["#unknown"].toArray();
    ASSERT_EQ(unknown.size(), 2) << QJsonDocument(result).toJson().toStdString();
    EXPECT_TRUE(unknown[1].toString().contains(">Ana<")) << unknown[1].toString().toStdString();
}

TEST_F(Interop, FaultsAndRejectedRequestsBecomeSoapFaults)
{
    try {
        // The server refuses an order numbered "recusar". The proxy must raise a SoapFault with
        // the server's code and text rather than return a result.
        call(icargas(), "AdicionarPedido", R"({"pedido": {"NumeroPedido": "recusar"}})");
        FAIL() << "the server refuses this order";
    } catch (const soap::SoapFault& fault) {
        EXPECT_EQ(fault.code(), "Client.Recusado");
        EXPECT_EQ(fault.text(), "pedido recusado: recusar");
    }
    // Members out of order: the server's schema validation refuses them, which shows
    // that the requests above were checked.
    soap::HttpTransport transport(url(icargas()), std::chrono::seconds(20));
    const std::string swapped = transport.post(
        "x",
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)"
        R"(<AdicionarPedido xmlns="urn:zorva:test:service/"><protocolo>)"
        R"(<b:protocoloIntegracaoCarga xmlns:b="urn:zorva:test:datacontract/2004/07/Dominio.ObjetosDeValor.WebService.Carga">1</b:protocoloIntegracaoCarga>)"
        R"(<b:RastreamentoPedido xmlns:b="urn:zorva:test:datacontract/2004/07/Dominio.ObjetosDeValor.WebService.Carga">R</b:RastreamentoPedido>)"
        R"(</protocolo></AdicionarPedido></s:Body></s:Envelope>)");
    try {
        // The raw reply goes through the same response reader the proxy uses. The fault code only
        // needs to contain SchemaValidationError.
        soap::readResponse(icargas(), *soap::findOperation(icargas(), "AdicionarPedido"), swapped);
        FAIL() << "members out of order are invalid";
    } catch (const soap::SoapFault& fault) {
        EXPECT_NE(fault.code().find("SchemaValidationError"), std::string::npos) << fault.code();
    }
}

TEST_F(Interop, ZeepBuildsTheSameRequestsFromOurWsdl)
{
    zorva::test::TempFolder folder;
    const QString root = QString::fromStdString(folder.path().string());
    std::map<const soap::InterfaceInfo*, QString> wsdls;
    // A WSDL is written per interface with the live server URL, so zeep can build requests against
    // the same endpoint.
    for (const soap::InterfaceInfo* interface : {&icargas(), &infe()}) {
        const QString path = root + "/" + interface->name + ".wsdl";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(soap::writeWsdl(*interface, url(*interface))));
        wsdls[interface] = path;
    }
    struct Case {
        const soap::InterfaceInfo& interface;
        const char* operation;
        const char* arguments;
        const char* zeep;
    } cases[] = {
        {icargas(), "AdicionarPedido", fullPedido,
         "dict(protocolo={'RastreamentoPedido': 'R-1', 'protocoloIntegracaoCarga': 7},"
         " pedido={'Codigos': {'int': [1, 2]}, 'DataEntrega': '2024-03-01T08:30:00-03:00', 'Forma': 'Provisoria',"
         " 'FormaOpcional': Nil, 'Lacres': {'string': ['a', 'b']}, 'NumeroPedido': 'P1', 'PesoBruto': D('1234.50'),"
         " 'Produtos': {'Produto': [{'Codigo': 'X', 'Quantidade': D('2.5')}, {'Codigo': 'Y'}]},"
         " 'Veiculo': {'Placa': 'ABC', 'Reboques': {'Veiculo': [{'Placa': 'R'}]}},"
         " 'protocoloPedido': 9007199254740993})"},
        {infe(), "SolicitarCancelamentoDoPedido", R"({"protocoloIntegracaoPedido": 5, "motivoDoCancelamento": null})",
         "dict(protocoloIntegracaoPedido=5, motivoDoCancelamento=Nil)"},
        {icargas(), "AgruparCargas", R"({"ProtocoloCargas": [1, 2, 3]})", "dict(ProtocoloCargas={'int': [1, 2, 3]})"},
        {icargas(), "BuscarPedidos", "{}", "dict()"},
        {icargas(), "RecebimentoBooking",
         R"({"booking": {"BookingDate": "2024-05-02T10:00:00-03:00", "BookingNumber": 1, "Despachante": "D"}})",
         "dict(booking={'BookingDate': '2024-05-02T10:00:00-03:00', 'BookingNumber': 1, 'Despachante': 'D'})"},
        {icargas(), "AverbarCarga", R"({"forma": "Definitiva", "dataEvento": "2024-01-02T03:04:05Z"})",
         "dict(forma='Definitiva', dataEvento='2024-01-02T03:04:05Z')"},
        {infe(), "EnviarArquivoXMLNFe", R"({"arquivo": "PG5mZS8+"})", "dict(arquivo=b'<nfe/>')"},
    };
    // Each entry pairs our serialized request with the WSDL path, the operation and zeep's
    // arguments, so the script can build zeep's request and compare it with ours.
    QJsonArray input;
    for (const Case& c : cases) {
        soap::Arguments call = arguments(c.interface, c.operation, c.arguments);
        input.append(QJsonObject{{"wsdl", wsdls[&c.interface]},
                                 {"operation", c.operation},
                                 {"ours", QString::fromStdString(soap::writeRequest(c.interface, call))},
                                 {"kwargs", c.zeep}});
    }
    const QString casesFile = root + "/cases.json";
    QFile file(casesFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(input).toJson());
    file.close();

    QProcess zeep;
    zeep.start(python, {interopFolder + "/zeep_compare.py", casesFile});
    // Allows up to 120 seconds. A non-zero exit fails the test with the script's stderr.
    ASSERT_TRUE(zeep.waitForFinished(120000));
    ASSERT_EQ(zeep.exitCode(), 0) << zeep.readAllStandardError().toStdString();
    const QJsonArray results = QJsonDocument::fromJson(zeep.readAllStandardOutput()).array();
    // Results are paired with cases by index, so the script must return exactly one per case in
    // the same order.
    ASSERT_EQ(results.size(), static_cast<qsizetype>(std::size(cases)));
    for (qsizetype i = 0; i < results.size(); ++i) {
        const QJsonObject r = results[i].toObject();
        // "same" is the script's verdict per case. Both request texts are printed to show the
        // difference.
        EXPECT_TRUE(r["same"].toBool()) << cases[i].operation << "\n zeep: " << r["zeep"].toString().toStdString()
                                        << "\n ours: " << r["ours"].toString().toStdString();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The Qt application object is created before any test runs and lives until RUN_ALL_TESTS
    // returns, so every QProcess and locale call happens while it exists.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
