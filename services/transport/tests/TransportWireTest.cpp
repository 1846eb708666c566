// Every operation of the document/literal interfaces (the four transport-management ones,
// the route-planning SOAP interface and the freight-payment one), each parameter and member
// filled, called through our proxy against tools written by others: a Python server has
// libxml2 validate each request against the schemas of our WSDL and answers it, and zeep
// reads the WSDL and finds the same SOAP actions. One operation goes over https too, with the
// authority and the host name checked.

#include <freight/FreightContracts.h>
#include <routes/RouteContracts.h>
#include <transport/TransportContracts.h>

#include <soap/Envelope.h>
#include <soap/Errors.h>
#include <soap/Json.h>
#include <soap/Proxy.h>
#include <soap/Registry.h>
#include <soap/Wsdl.h>
#include <testing/TempFolder.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

namespace soap = zorva::soap;

constexpr int deepest = 3;  // objects below this are sent as nil (or left out where not nillable)

QJsonValue sample(const soap::MemberInfo& m, int depth);

QJsonObject sampleObject(const soap::TypeInfo& type, int depth)
{
    QJsonObject object;
    for (const soap::TypeInfo* t = &type; t; t = t->base)
        for (std::uint16_t i = 0; i < t->memberCount; ++i)
            if (const QJsonValue value = sample(t->members[i], depth + 1); !value.isUndefined())
                object.insert(QString::fromUtf8(t->members[i].name), value);
    return object;
}

QJsonValue sampleScalar(soap::Kind kind, const soap::TypeInfo* type, int depth, bool nillable)
{
    using soap::Kind;
    switch (kind) {
    case Kind::String:
    case Kind::AnyType:
    case Kind::Variant:
        return "texto";
    case Kind::XmlDocument:
        return "<documento/>";
    case Kind::Int:
    case Kind::Short:
    case Kind::UnsignedByte:
    case Kind::Long:
        return 7;
    case Kind::Boolean:
        return true;
    case Kind::Double:
        return 1.5;
    case Kind::Decimal:
        return "1234.50";
    case Kind::DateTime:
        return "2024-03-01T08:30:00-03:00";
    case Kind::StreamBody:
        return "PG5mZS8+";
    case Kind::Enumeration:
        // An enumeration whose values are not known cannot be sent.
        return type->enumValueCount ? QJsonValue(type->enumValues[type->enumValueCount - 1]) : QJsonValue();
    case Kind::Object:
        if (depth > deepest)
            return nillable ? QJsonValue(QJsonValue::Null) : QJsonValue();
        return sampleObject(*type, depth);
    case Kind::Array:
        break;
    }
    return {};
}

QJsonValue sample(const soap::MemberInfo& m, int depth)
{
    if (m.kind != soap::Kind::Array)
        return sampleScalar(m.kind, m.type, depth, m.nillable());
    if (depth > deepest)
        return QJsonValue::Null;
    QJsonArray items;
    for (int i = 0; i < 2; ++i) {
        const QJsonValue item = sampleScalar(m.itemKind, m.type, depth + 1, true);
        if (item.isUndefined())
            return {};
        items.append(item);
    }
    return items;
}

constexpr const char* python = "/usr/bin/python3";
const QString testsFolder = QStringLiteral(TESTS_FOLDER);

bool independentToolsInstalled()
{
    QProcess probe;
    probe.start(python, {"-c", "import zeep, lxml"});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

std::vector<const soap::InterfaceInfo*> soapInterfaces()
{
    std::vector<const soap::InterfaceInfo*> found;
    for (const soap::InterfaceInfo* interface : soap::InvokableRegistry::interfaces())
        if (interface->binding == soap::Binding::Soap)
            found.push_back(interface);
    return found;
}

// The operation's arguments, each parameter and member filled.
soap::Arguments sampleArguments(const soap::OperationInfo& operation)
{
    soap::Arguments call(operation);
    QJsonObject json;
    for (std::uint16_t p = 0; p < operation.paramCount; ++p)
        if (const QJsonValue value = sample(operation.params[p], 0); !value.isUndefined())
            json.insert(QString::fromUtf8(operation.params[p].name), value);
    soap::argumentsFromJson(call, json);
    return call;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Writes the interface's WSDL into the folder and has zeep read from it the SOAP action we
// send for each operation; the WSDL's path.
QString writeWsdlAndCheckActions(const soap::InterfaceInfo& interface, const QString& folder)
{
    const QString wsdl = folder + "/" + interface.name + ".wsdl";
    const QString actions = folder + "/" + interface.name + ".json";
    QJsonArray operations;
    for (std::uint16_t o = 0; o < interface.operationCount; ++o)
        operations.append(
            QJsonObject{{"operation", interface.operations[o].name},
                        {"action", QString::fromStdString(soap::soapAction(interface, interface.operations[o]))}});
    writeFile(wsdl, QByteArray::fromStdString(soap::writeWsdl(interface, "http://127.0.0.1/")));
    writeFile(actions, QJsonDocument(operations).toJson());

    QProcess check;
    check.start(python, {testsFolder + "/check_actions.py", wsdl, actions});
    EXPECT_TRUE(check.waitForFinished(120000)) << interface.name << ": zeep did not finish";
    EXPECT_EQ(check.exitCode(), 0) << interface.name << ": " << check.readAllStandardError().toStdString();
    for (const QJsonValue& problem : QJsonDocument::fromJson(check.readAllStandardOutput()).array())
        ADD_FAILURE() << interface.name << "." << problem["operation"].toString().toStdString() << ": "
                      << problem["problem"].toString().toStdString();
    return wsdl;
}

// The independent server for the WSDLs, killed when the test ends (and ending by itself when
// its standard input closes, should the test die).
class WireServer {
public:
    // tls: the certificate and key files of an https server; empty for http.
    explicit WireServer(const QStringList& wsdls, const QStringList& tls = {})
    {
        m_process.start(python, QStringList{testsFolder + "/wire_server.py"} +
                                    (tls.isEmpty() ? QStringList() : QStringList{"--tls"} + tls) + wsdls);
        if (m_process.waitForReadyRead(60000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~WireServer()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    int port() const { return m_port; }
    std::string problem() { return m_process.readAllStandardError().toStdString(); }

private:
    QProcess m_process;
    int m_port = 0;
};

// Calls every operation of each registered SOAP interface, with sample arguments, against
// the independent server: each request must pass its schema validation and each answer read
// as a success. The number of operations called per interface.
std::map<std::string, int> callEveryOperation()
{
    zorva::test::TempFolder folder;
    const QString root = QString::fromStdString(folder.path().string());
    QStringList wsdls;
    for (const soap::InterfaceInfo* interface : soapInterfaces())
        wsdls.append(writeWsdlAndCheckActions(*interface, root));
    WireServer server(wsdls);
    EXPECT_GT(server.port(), 0) << "the server did not start: " << server.problem();
    if (server.port() <= 0)
        return {};

    std::map<std::string, int> called;
    for (const soap::InterfaceInfo* interface : soapInterfaces()) {
        const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/" + interface->name;
        soap::Proxy proxy(*interface, std::make_unique<soap::HttpTransport>(url, std::chrono::seconds(20)));
        for (std::uint16_t o = 0; o < interface->operationCount; ++o) {
            const std::string where = std::string(interface->name) + "." + interface->operations[o].name;
            try {
                soap::Arguments call = sampleArguments(interface->operations[o]);
                soap::Field result = proxy.call(call);
                const QJsonValue json = soap::fieldToJson(result);
                // A boolean here, a text in the route-planning service.
                if (json.isObject() && json.toObject().contains("Status")) {
                    EXPECT_EQ(json["Status"].toVariant().toString().toStdString(), "true") << where;
                }
                ++called[interface->name];
            } catch (const soap::SoapError& error) {
                ADD_FAILURE() << where << ": " << error.what();
            }
        }
    }
    return called;
}

TEST(TransportWire, EveryOperationIsCalledAgainstAnIndependentServer)
{
    if (!independentToolsInstalled())
        GTEST_SKIP() << "python3-zeep and python3-lxml are not installed (scripts/setup-deps.sh installs them)";
    zorva::contracts::registerTransportContracts();
    const std::map<std::string, int> expected{{"ICargas", 101}, {"ICTe", 42}, {"IMDFe", 11}, {"INFe", 34}};
    EXPECT_EQ(callEveryOperation(), expected);
    zorva::contracts::clearTransportContracts();
}

TEST(TransportWire, TheRouteAndFreightSoapInterfacesAreCalledToo)
{
    if (!independentToolsInstalled())
        GTEST_SKIP() << "python3-zeep and python3-lxml are not installed (scripts/setup-deps.sh installs them)";
    zorva::contracts::registerRouteContracts();
    zorva::contracts::registerFreightContracts();
    int called = 0;
    for (const auto& [interface, operations] : callEveryOperation())
        called += operations;
    EXPECT_EQ(called, 27 + 1) << "the plain-web forms are not sent";
    zorva::contracts::clearFreightContracts();
    zorva::contracts::clearRouteContracts();
}

// A throwaway self-signed certificate for 127.0.0.1, made by the openssl tool; false
// where the tool is missing.
bool makeCertificate(const QString& certificate, const QString& key)
{
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

TEST(TransportWire, HttpsIsCalledWithTheAuthorityAndHostNameChecked)
{
    if (!independentToolsInstalled())
        GTEST_SKIP() << "python3-zeep and python3-lxml are not installed (scripts/setup-deps.sh installs them)";
    zorva::test::TempFolder folder;
    const QString root = QString::fromStdString(folder.path().string());
    if (!makeCertificate(root + "/cert.pem", root + "/key.pem"))
        GTEST_SKIP() << "the openssl tool is not installed (scripts/setup-deps.sh installs it)";
    zorva::contracts::registerTransportContracts();
    const soap::InterfaceInfo& icargas = *soap::InvokableRegistry::find("ICargas");
    writeFile(root + "/ICargas.wsdl", QByteArray::fromStdString(soap::writeWsdl(icargas, "https://127.0.0.1/")));
    WireServer server({root + "/ICargas.wsdl"}, {root + "/cert.pem", root + "/key.pem"});
    ASSERT_GT(server.port(), 0) << "the server did not start: " << server.problem();
    const std::string port = std::to_string(server.port());
    struct Case {
        const char* name;
        std::string url;
        bool trusted;
        const char* error;  // nullptr: the call succeeds
    } cases[] = {
        {"trusted authority", "https://127.0.0.1:" + port + "/ICargas", true, nullptr},
        {"the system's store only", "https://127.0.0.1:" + port + "/ICargas", false, "secure connection refused"},
        {"another host name", "https://localhost:" + port + "/ICargas", true, "secure connection refused"},
    };
    for (const Case& c : cases) {
        soap::HttpOptions options{.timeout = std::chrono::seconds(20)};
        if (c.trusted)
            options.caFile = root.toStdString() + "/cert.pem";
        soap::Proxy proxy(icargas, std::make_unique<soap::HttpTransport>(c.url, options));
        soap::Arguments call = sampleArguments(*soap::findOperation(icargas, "ConsultarCargaAtivaPorNumero"));
        try {
            soap::Field result = proxy.call(call);
            const QJsonValue json = soap::fieldToJson(result);
            EXPECT_EQ(c.error, nullptr) << c.name << ": accepted";
            EXPECT_EQ(json["Status"].toBool(), true) << c.name;
        } catch (const soap::SoapError& e) {
            ASSERT_NE(c.error, nullptr) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
        }
    }
    zorva::contracts::clearTransportContracts();
}

}  // namespace
