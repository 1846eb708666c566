// Every operation of the document/literal interfaces (the four transport-management ones,
// the route-planning SOAP interface and the freight-payment one), each parameter and member
// filled, written as a request and checked by tools written by others: libxml2 validates
// each request against the schemas of our WSDL, and zeep reads the WSDL and finds the same
// SOAP actions.

#include <freight/FreightContracts.h>
#include <routes/RouteContracts.h>
#include <transport/TransportContracts.h>

#include <soap/Envelope.h>
#include <soap/Json.h>
#include <soap/Registry.h>
#include <soap/Wsdl.h>
#include <testing/TempFolder.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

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

bool validatorsInstalled()
{
    QProcess probe;
    probe.start("/usr/bin/python3", {"-c", "import zeep, lxml"});
    return probe.waitForFinished(30000) && probe.exitCode() == 0;
}

// Writes every operation's request of each registered SOAP interface and has it checked;
// the number of operations written.
int checkEveryRequest()
{
    zorva::test::TempFolder folder;
    const QString root = QString::fromStdString(folder.path().string());
    int operations = 0;
    for (const soap::InterfaceInfo* interface : soap::InvokableRegistry::interfaces()) {
        if (interface->binding != soap::Binding::Soap)
            continue;
        QJsonArray requests;
        for (std::uint16_t o = 0; o < interface->operationCount; ++o) {
            const soap::OperationInfo& operation = interface->operations[o];
            soap::Arguments call(operation);
            QJsonObject json;
            for (std::uint16_t p = 0; p < operation.paramCount; ++p)
                if (const QJsonValue value = sample(operation.params[p], 0); !value.isUndefined())
                    json.insert(QString::fromUtf8(operation.params[p].name), value);
            soap::argumentsFromJson(call, json);
            requests.append(QJsonObject{{"operation", operation.name},
                                        {"xml", QString::fromStdString(soap::writeRequest(*interface, call))},
                                        {"action", QString::fromStdString(soap::soapAction(*interface, operation))}});
            ++operations;
        }
        const QString wsdl = root + "/" + interface->name + ".wsdl";
        const QString requestsFile = root + "/" + interface->name + ".json";
        QFile wsdlFile(wsdl);
        QFile requestFile(requestsFile);
        EXPECT_TRUE(wsdlFile.open(QIODevice::WriteOnly) && requestFile.open(QIODevice::WriteOnly));
        wsdlFile.write(QByteArray::fromStdString(soap::writeWsdl(*interface, "http://127.0.0.1/")));
        requestFile.write(QJsonDocument(requests).toJson());
        wsdlFile.close();
        requestFile.close();

        QProcess check;
        check.start("/usr/bin/python3", {QStringLiteral(TESTS_FOLDER) + "/validate_requests.py", wsdl, requestsFile});
        EXPECT_TRUE(check.waitForFinished(300000));
        EXPECT_EQ(check.exitCode(), 0) << interface->name << ": " << check.readAllStandardError().toStdString();
        const QJsonArray problems = QJsonDocument::fromJson(check.readAllStandardOutput()).array();
        for (const QJsonValue& problem : problems)
            ADD_FAILURE() << interface->name << "." << problem["operation"].toString().toStdString() << ": "
                          << problem["problem"].toString().toStdString();
    }
    return operations;
}

TEST(TransportWire, EveryOperationWritesASchemaValidRequest)
{
    if (!validatorsInstalled())
        GTEST_SKIP() << "python3-zeep is not installed (scripts/setup-deps.sh installs it)";
    zorva::contracts::registerTransportContracts();
    EXPECT_EQ(checkEveryRequest(), 101 + 34 + 42 + 11);
    zorva::contracts::clearTransportContracts();
}

TEST(TransportWire, TheRouteAndFreightSoapInterfacesWriteSchemaValidRequests)
{
    if (!validatorsInstalled())
        GTEST_SKIP() << "python3-zeep is not installed (scripts/setup-deps.sh installs it)";
    zorva::contracts::registerRouteContracts();
    zorva::contracts::registerFreightContracts();
    EXPECT_EQ(checkEveryRequest(), 27 + 1) << "the plain-web forms are not sent";
    zorva::contracts::clearFreightContracts();
    zorva::contracts::clearRouteContracts();
}

}  // namespace
