// The freight-payment contract: unqualified elements, presence flags on every member, the
// unbounded "fields" repeated without a wrapper, and the array result named "return".

#include <freight/FreightContracts.h>

#include <soap/Envelope.h>
#include <soap/Errors.h>
#include <soap/Json.h>
#include <soap/Registry.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

namespace soap = zorva::soap;

class FreightContracts : public ::testing::Test {
protected:
    // Registering in every SetUp and clearing in TearDown resets the guard, so each test starts
    // with a fresh registration rather than relying on an earlier one.
    void SetUp() override { zorva::contracts::registerFreightContracts(); }
    void TearDown() override { zorva::contracts::clearFreightContracts(); }

    // Both lookups are dereferenced directly, so they rely on SetUp having registered
    // WSTransacional and its execute operation.
    static const soap::InterfaceInfo& transacional() { return *soap::InvokableRegistry::find("WSTransacional"); }
    static const soap::OperationInfo& execute() { return *soap::findOperation(transacional(), "execute"); }
};

TEST_F(FreightContracts, OnlyTheWrapperIsQualifiedAndOnlyWrittenMembersAreSent)
{
    // Each case pairs JSON arguments with the exact XML between the ns1:execute tags; a key absent
    // from the JSON is never written, so its element is left out, as with the second field's
    // missing value.
    struct Case {
        const char* name;
        const char* json;
        const char* body;  // inside the wrapper
    } cases[] = {
        {"no fields written: neither context nor fields", R"({"arg0": {}})", "<arg0/>"},
        {"each field sends only what was written",
         R"({"arg0": {"context": "FreteContratar", "fields": [{"key": "viagem.id", "value": "7"}, {"key": "viagem.obs"}]}})",
         "<arg0><context>FreteContratar</context><fields><key>viagem.id</key><value>7</value></fields>"
         "<fields><key>viagem.obs</key></fields></arg0>"},
        {"an empty list sends no field", R"({"arg0": {"context": "c", "fields": []}})",
         "<arg0><context>c</context></arg0>"},
        {"a nil list is sent as nil", R"({"arg0": {"fields": null}})", R"(<arg0><fields xsi:nil="true"/></arg0>)"},
    };
    for (const Case& c : cases) {
        // A fresh Arguments per case keeps values written in one case out of the next.
        soap::Arguments call(execute());
        soap::argumentsFromJson(call, QJsonDocument::fromJson(c.json).object());
        const std::string xml = soap::writeRequest(transacional(), call);
        // Only the wrapper carries the ns1 prefix; matching a substring lets the envelope and
        // namespace declarations around it vary freely.
        const std::string expected = std::string("<soap:Body><ns1:execute>") + c.body + "</ns1:execute></soap:Body>";
        EXPECT_NE(xml.find(expected), std::string::npos) << c.name << "\n" << xml;
    }
}

TEST_F(FreightContracts, TheResponseIsTheReturnElementWithItsFieldsItems)
{
    // The response wrapper is built in the interface's own namespace, so only the qualification of
    // the result element changes between cases.
    const std::string ns = transacional().ns;
    struct Case {
        const char* name;
        std::string result;
        const char* expected;
    } cases[] = {
        {"unqualified result and items",
         "<return><fields><key>status</key><value>OK</value></fields><fields><key>id</key></fields></return>",
         R"([[{"key":"status","value":"OK"},{"key":"id"}]])"},
        {"an empty result", "<return/>", "[[]]"},
        {"a qualified result element is not the unqualified one", "<ns:return xmlns:ns=\"" + ns + "\"/>", "[null]"},
    };
    for (const Case& c : cases) {
        const std::string xml = R"(<S:Envelope xmlns:S="http://schemas.xmlsoap.org/soap/envelope/"><S:Body>)"
                                R"(<ns2:executeResponse xmlns:ns2=")" +
                                ns + R"(">)" + c.result + "</ns2:executeResponse></S:Body></S:Envelope>";
        soap::Field result = soap::readResponse(transacional(), execute(), xml);
        const QJsonValue value = soap::fieldToJson(result);
        // Wrapping the value in a one-element array lets an undefined result print as null, so a
        // result that is not found gives [null] while an empty one gives [[]].
        EXPECT_EQ(QJsonDocument(QJsonArray{value.isUndefined() ? QJsonValue() : value})
                      .toJson(QJsonDocument::Compact)
                      .toStdString(),
                  c.expected)
            << c.name;
    }
}

}  // namespace
