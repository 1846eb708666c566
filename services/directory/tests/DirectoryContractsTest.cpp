// The two directory services in remote-procedure style with SOAP encoding: requests checked
// with an XML parser (namespaces resolved, not compared as text), responses recorded from
// the services' shape and read through a proxy, in-out and out parameters included.

#include <directory/DirectoryContracts.h>

#include <soap/Envelope.h>
#include <soap/Errors.h>
#include <soap/Json.h>
#include <soap/Proxy.h>
#include <soap/Registry.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace soap = zorva::soap;

constexpr const char* xsd = "http://www.w3.org/2001/XMLSchema";
constexpr const char* encoding = "http://schemas.xmlsoap.org/soap/encoding/";

// What the service was sent, and the recorded answer it gives.
struct Exchange {
    std::string response;
    std::string action;
    std::string request;
};

class RecordedService : public soap::Transport {
public:
    explicit RecordedService(std::shared_ptr<Exchange> exchange) : m_exchange(std::move(exchange)) {}
    std::string post(const std::string& soapAction, const std::string& body) override
    {
        m_exchange->action = soapAction;
        m_exchange->request = body;
        return m_exchange->response;
    }

private:
    std::shared_ptr<Exchange> m_exchange;
};

class DirectoryContracts : public ::testing::Test {
protected:
    void SetUp() override { zorva::contracts::registerDirectoryContracts(); }
    void TearDown() override { zorva::contracts::clearDirectoryContracts(); }

    // Calls the operation with the JSON arguments against the recorded response.
    QJsonValue call(const char* interface, const char* operation, const char* json, const std::string& response)
    {
        exchange = std::make_shared<Exchange>(Exchange{response, {}, {}});
        soap::Proxy proxy = soap::Proxy::forRegistered(interface, std::make_unique<RecordedService>(exchange));
        soap::Arguments arguments = proxy.arguments(operation);
        soap::argumentsFromJson(arguments, QJsonDocument::fromJson(json).object());
        soap::Field result = proxy.call(arguments);
        return soap::callResultToJson(result, arguments);
    }

    std::shared_ptr<Exchange> exchange;
};

std::string namespaceOf(pugi::xml_node node, const std::string& prefix)
{
    const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    for (; node; node = node.parent())
        if (pugi::xml_attribute a = node.attribute(attribute.c_str()))
            return a.value();
    return {};
}

// "{namespace}local" of a QName-valued attribute such as xsi:type.
std::string resolved(pugi::xml_node node, const char* attribute)
{
    const std::string value = node.attribute(attribute).value();
    const auto colon = value.find(':');
    if (colon == std::string::npos)
        return "{" + namespaceOf(node, "") + "}" + value;
    return "{" + namespaceOf(node, value.substr(0, colon)) + "}" + value.substr(colon + 1);
}

std::string encodedResponse(const std::string& wrapper, const std::string& ns, const std::string& parts)
{
    return R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
        xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/"><SOAP-ENV:Body
        SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/"><NS1:)" +
           wrapper + R"( xmlns:NS1=")" + ns + R"(" xmlns:NS2="urn:ActionWebService" xmlns:NS3="urn:U_QVD">)" + parts +
           "</NS1:" + wrapper + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

TEST_F(DirectoryContracts, RequestsAreRpcEncodedWithATypeOnEveryValue)
{
    struct Part {
        const char* name;
        const char* type;  // xsd local name
        const char* text;
    };
    struct Case {
        const char* interface;
        const char* operation;
        const char* json;
        const char* action;
        std::vector<Part> parts;
    } cases[] = {
        {"IQVDCep",
         "ConsultaCep",
         R"({"pHashAut": "h1", "cep": "01001000", "pInfo": ""})",
         "urn:U_QVD-IQVDCep#ConsultaCep",
         {{"pHashAut", "string", "h1"}, {"cep", "string", "01001000"}, {"pInfo", "string", ""}}},
        {"IQVDCep",
         "ConsultaEndereco",
         R"({"pHashAut": "h1", "endereco": "Rua Direita", "bairro": "", "nome_munic": "", "uf": "SP", "limit": 5,)"
         R"( "pInfo": ""})",
         "urn:U_QVD-IQVDCep#ConsultaEndereco",
         {{"pHashAut", "string", "h1"},
          {"endereco", "string", "Rua Direita"},
          {"bairro", "string", ""},
          {"nome_munic", "string", ""},
          {"uf", "string", "SP"},
          {"limit", "int", "5"},
          {"pInfo", "string", ""}}},
        {"IQVD",
         "ConsultaNotasDestinadas",
         R"({"grupo": "g", "cnpj": "123", "datainicial": "", "datafinal": "", "limit": 0, "customwhere": ""})",
         "urn:U_QVD-IQVD#ConsultaNotasDestinadas",
         {{"grupo", "string", "g"},
          {"cnpj", "string", "123"},
          {"datainicial", "string", ""},
          {"datafinal", "string", ""},
          {"limit", "int", "0"},
          {"customwhere", "string", ""}}},
        // Variants travel as the text they hold; the out parameter RecsOut is not sent.
        {"IQVD",
         "AS_GetRecords",
         R"({"ProviderName": "p", "Count": -1, "Options": 0, "CommandText": "", "Params": "x", "OwnerData": "o"})",
         "urn:U_QVD-IQVD#AS_GetRecords",
         {{"ProviderName", "string", "p"},
          {"Count", "int", "-1"},
          {"Options", "int", "0"},
          {"CommandText", "string", ""},
          {"Params", "string", "x"},
          {"OwnerData", "string", "o"}}},
    };
    for (const Case& c : cases) {
        const std::string ns = soap::InvokableRegistry::find(c.interface)->ns;
        call(c.interface, c.operation, c.json, encodedResponse(std::string(c.operation) + "Response", ns, ""));
        EXPECT_EQ(exchange->action, c.action);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(exchange->request.c_str())) << exchange->request;
        const pugi::xml_node wrapper = document.document_element().first_child().first_child();
        const std::string wrapperName = wrapper.name();
        EXPECT_EQ(wrapperName.substr(wrapperName.find(':') + 1), c.operation);
        EXPECT_EQ(namespaceOf(wrapper, wrapperName.substr(0, wrapperName.find(':'))), ns);
        EXPECT_STREQ(wrapper.attribute("soap:encodingStyle").value(), encoding);
        std::size_t i = 0;
        for (pugi::xml_node part : wrapper.children()) {
            ASSERT_LT(i, c.parts.size()) << c.operation << ": " << exchange->request;
            EXPECT_STREQ(part.name(), c.parts[i].name) << "unqualified, in order";
            EXPECT_EQ(resolved(part, "xsi:type"), "{" + std::string(xsd) + "}" + c.parts[i].type) << part.name();
            EXPECT_STREQ(part.text().get(), c.parts[i].text);
            ++i;
        }
        EXPECT_EQ(i, c.parts.size()) << c.operation;
    }
}

TEST_F(DirectoryContracts, ResultsAndReturnedParametersAreRead)
{
    struct Case {
        const char* interface;
        const char* operation;
        const char* json;
        std::string parts;
        const char* expected;  // the call's result as compact JSON, wrapped in an array
    } cases[] = {
        {"IQVDCep", "ConsultaCep", R"({"pHashAut": "h", "cep": "01001000", "pInfo": ""})",
         R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[2]">
              <item xsi:type="NS2:CepStruct"><cod_munic xsi:type="xsd:string">3550308</cod_munic>
                <cep xsi:type="xsd:string">01001000</cep><endereco xsi:type="xsd:string">Praca da Se</endereco>
                <uf xsi:type="xsd:string">SP</uf><nome_munic xsi:type="xsd:string">Sao Paulo</nome_munic>
                <bairro xsi:type="xsd:string">Se</bairro></item>
              <item xsi:type="NS2:CepStruct"><cep xsi:type="xsd:string">01001001</cep><bairro xsi:nil="true"/></item>
            </return>)",
         R"([[{"bairro":"Se","cep":"01001000","cod_munic":"3550308","endereco":"Praca da Se","nome_munic":"Sao Paulo","uf":"SP"},)"
         R"({"bairro":null,"cep":"01001001","cod_munic":null,"endereco":null,"nome_munic":null,"uf":null}]])"},
        {"IQVD", "XmlArmazenado", R"({"grupo": "g", "chave": "k"})",
         R"(<return xsi:type="xsd:unsignedByte">1</return>)", "[1]"},
        {"IQVD", "ConsultaNotasDestinadas",
         R"({"grupo": "g", "cnpj": "1", "datainicial": "", "datafinal": "", "limit": 1, "customwhere": ""})",
         R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS3:NFeStruct[1]"><item xsi:type="NS3:NFeStruct">
              <chave xsi:type="xsd:string">3524</chave><nnf xsi:type="xsd:int">77</nnf><codnf xsi:type="xsd:int">0</codnf>
            </item></return>)",
         R"([[{"chave":"3524","cnpj":null,"codnf":0,"docdestinatario":null,"dtautorizacao":null,"dtcancelamento":null,)"
         R"("dtemissao":null,"email":null,"eventos":null,"nnf":77,"nomedestinatario":null,"serie":null,"situacao":null,)"
         R"("xmldestinatario":null}]])"},
        // The result is the first part whatever its name; in-out and out values come back by name.
        {"IQVD", "AS_GetRecords",
         R"({"ProviderName": "p", "Count": -1, "Options": 0, "CommandText": "", "Params": "x", "OwnerData": "o"})",
         R"(<result xsi:type="xsd:string">dados</result><Params xsi:type="xsd:string">x2</Params>
            <OwnerData xsi:type="xsd:string">o2</OwnerData><RecsOut xsi:type="xsd:int">3</RecsOut>)",
         R"([{"OwnerData":"o2","Params":"x2","RecsOut":3,"return":"dados"}])"},
        // A variant holding an array is kept as the XML of its items.
        {"IQVDCep", "AS_GetProviderNames", "{}",
         R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:string[1]"><item xsi:type="xsd:string">cep</item></return>)",
         R"(["<item xsi:type=\"xsd:string\" xmlns:NS1=\"urn:U_QVD-IQVDCep\" xmlns:NS2=\"urn:ActionWebService\")"
         R"( xmlns:NS3=\"urn:U_QVD\" xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\")"
         R"( xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\")"
         R"( xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">cep</item>"])"},
        // No result at all, only the returned parameters.
        {"IQVDCep", "AS_Execute", R"({"ProviderName": "p", "CommandText": "c", "Params": "x", "OwnerData": "o"})",
         R"(<Params xsi:type="xsd:string">x3</Params>)", R"([{"OwnerData":"o","Params":"x3"}])"},
    };
    for (const Case& c : cases) {
        const std::string ns = soap::InvokableRegistry::find(c.interface)->ns;
        const QJsonValue result =
            call(c.interface, c.operation, c.json, encodedResponse(std::string(c.operation) + "Response", ns, c.parts));
        EXPECT_EQ(QJsonDocument(QJsonArray{result}).toJson(QJsonDocument::Compact).toStdString(), c.expected)
            << c.operation;
    }
}

TEST_F(DirectoryContracts, EveryRecordMemberIsSentEmptyStringsAndZerosIncluded)
{
    // No operation sends a record, so an echo operation of the same interface style takes one.
    const soap::InterfaceInfo& cep = *soap::InvokableRegistry::find("IQVDCep");
    const soap::TypeInfo& nfe = *soap::RemotableTypeRegistry::find("urn:U_QVD", "NFeStruct").front().type;
    const soap::MemberInfo record{"registro", soap::Kind::Object, soap::Kind::String, 0, nullptr, &nfe, nullptr,
                                  nullptr,    soap::Direction::In};
    const soap::OperationInfo echo{"Eco", "Eco", "return", 0, &record, 1, {}};
    soap::Arguments arguments(echo);
    soap::argumentsFromJson(arguments, QJsonDocument::fromJson(R"({"registro": {"chave": "k"}})").object());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(soap::writeRequest(cep, arguments).c_str()));
    const pugi::xml_node sent = document.document_element().first_child().first_child().first_child();
    EXPECT_EQ(resolved(sent, "xsi:type"), "{urn:U_QVD}NFeStruct");
    std::vector<std::string> members;
    for (pugi::xml_node m : sent.children())
        members.push_back(std::string(m.name()) + "=" + m.text().get() + " " + resolved(m, "xsi:type"));
    const std::string s = std::string(" {") + xsd + "}string", i = std::string(" {") + xsd + "}int";
    EXPECT_EQ(members, (std::vector<std::string>{"chave=k" + s, "situacao=" + s, "serie=" + s, "dtautorizacao=" + s,
                                                 "dtemissao=" + s, "dtcancelamento=" + s, "docdestinatario=" + s,
                                                 "nomedestinatario=" + s, "cnpj=" + s, "nnf=0" + i, "codnf=0" + i,
                                                 "xmldestinatario=" + s, "eventos=0" + i, "email=" + s}));
}

TEST_F(DirectoryContracts, AResponseThatDoesNotFitIsAnErrorNotAValue)
{
    const std::string ns = soap::InvokableRegistry::find("IQVD")->ns;
    const struct {
        const char* parts;
        const char* message;
    } cases[] = {
        {R"(<return xsi:type="xsd:unsignedByte">300</return>)", "\"300\" is not a valid unsignedByte"},
        {R"(<return href="#id1"/>)", "multi-reference values (href) are not supported"},
    };
    for (const auto& c : cases) {
        try {
            call("IQVD", "XmlArmazenado", R"({"grupo": "g", "chave": "c"})",
                 encodedResponse("XmlArmazenadoResponse", ns, c.parts));
            ADD_FAILURE() << c.parts;
        } catch (const soap::SoapError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
