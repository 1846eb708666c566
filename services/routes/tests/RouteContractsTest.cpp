// The route-planning contracts: the three kinds of members, the schema-reference member,
// explicit item names, the operation without a result, the same operation in the three
// interfaces, and the HTTP GET form that is described but never sent.

#include <routes/RouteContracts.h>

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

class RouteContracts : public ::testing::Test {
protected:
    void SetUp() override { zorva::contracts::registerRouteContracts(); }
    void TearDown() override { zorva::contracts::clearRouteContracts(); }

    static const soap::InterfaceInfo& soapInterface()
    {
        return *soap::InvokableRegistry::find("SiviraFullWebServiceSoap");
    }

    static soap::Arguments arguments(const soap::InterfaceInfo& interface, const char* operation, const char* json)
    {
        soap::Arguments call(*soap::findOperation(interface, operation));
        soap::argumentsFromJson(call, QJsonDocument::fromJson(json).object());
        return call;
    }

    static std::string request(const char* operation, const char* json)
    {
        soap::Arguments call = arguments(soapInterface(), operation, json);
        return soap::writeRequest(soapInterface(), call);
    }

    static QJsonValue read(const char* operation, const std::string& result)
    {
        const soap::InterfaceInfo& interface = soapInterface();
        const std::string xml = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><)" +
                                std::string(operation) + R"(Response xmlns=")" + interface.ns + R"(">)" + result +
                                "</" + operation + "Response></s:Body></s:Envelope>";
        soap::Field field = soap::readResponse(interface, *soap::findOperation(interface, operation), xml);
        return soap::fieldToJson(field);
    }
};

TEST_F(RouteContracts, OptionalMembersOnlyWhenSetRequiredAlwaysNillableAsNil)
{
    const char* dates = R"("EstimativaInicio": "2024-03-01T08:00:00", "EstimativaFim": "2024-03-01T18:00:00")";
    struct Case {
        const char* name;
        std::string viagem;
        std::vector<const char*> present;  // element texts that must be in the request
        std::vector<const char*> absent;
    } cases[] = {
        {"absent optional members are not written",
         std::string("{") + dates + "}",
         {"<ns1:EstimativaInicio>2024-03-01T08:00:00</ns1:EstimativaInicio>"},
         {"Identificador", "Produto", "Entregas", "Observacoes"}},
        {"required members without a value are sent as their zero",
         std::string("{") + dates + "}",
         {"<ns1:ViagemPrioritaria>0</ns1:ViagemPrioritaria>", "<ns1:QtdCaixas>0</ns1:QtdCaixas>",
          "<ns1:PossuiOrdemEspecial>false</ns1:PossuiOrdemEspecial>"},
         {}},
        {"nillable members without a value are sent as nil",
         std::string("{") + dates + R"(, "Peso": null})",
         {R"(<ns1:IdCliente xsi:nil="true"/>)", R"(<ns1:Peso xsi:nil="true"/>)",
          R"(<ns1:InicioPreFrio xsi:nil="true"/>)"},
         {}},
        {"set values are written in the service's member order",
         std::string("{") + dates + R"(, "Peso": "12.50", "Identificador": "V-1", "QtdCaixas": 3})",
         {"<ns1:Viagem><ns1:Identificador>V-1</ns1:Identificador><ns1:EstimativaInicio>", "<ns1:Peso>12.50</ns1:Peso>",
          "<ns1:QtdCaixas>3</ns1:QtdCaixas>"},
         {}},
    };
    for (const Case& c : cases) {
        const std::string json = R"({"Login": "u", "Senha": "p", "Viagem": )" + c.viagem + "}";
        const std::string xml = request("ImportarViagem", json.c_str());
        for (const char* text : c.present)
            EXPECT_NE(xml.find(text), std::string::npos) << c.name << ": " << text << "\n" << xml;
        for (const char* member : c.absent)
            EXPECT_EQ(xml.find(std::string("<ns1:") + member), std::string::npos) << c.name << ": " << member;
    }
}

TEST_F(RouteContracts, ARequiredDateWithoutAValueCannotBeSent)
{
    try {
        request("ImportarViagem",
                R"({"Login": "u", "Senha": "p", "Viagem": {"EstimativaFim": "2024-03-01T18:00:00"}})");
        FAIL() << "a required date-time has no zero to send";
    } catch (const soap::SoapError& e) {
        EXPECT_STREQ(e.what(), "ImportarViagem.Viagem.EstimativaInicio has no value and may not be nil");
    }
}

TEST_F(RouteContracts, ResponsesWithTheSchemaReferenceExplicitItemNamesAndNoResult)
{
    struct Case {
        const char* operation;
        std::string result;
        const char* expected;  // compact JSON inside an array; [null] for no result
    } cases[] = {
        {"sgrAdicionarProgramacao",
         // The document keeps the namespaces declared around it.
         R"(<sgrAdicionarProgramacaoResult><ReturnID>4</ReturnID><ReturnDataset xmlns:xs="http://www.w3.org/2001/XMLSchema">)"
         R"(<schema><xs:schema id="NewDataSet"/></schema></ReturnDataset></sgrAdicionarProgramacaoResult>)",
         R"([{"ReturnDataset":{"schema":"<xs:schema id=\"NewDataSet\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\")"
         R"( xmlns=\"urn:zorva:unknown:routeplanning/sivirafull/Service.asmx\")"
         R"( xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"/>"},"ReturnID":4}])"},
        {"sgrRetornaReservasCliente",
         R"(<sgrRetornaReservasClienteResult><sgrRetornaReservasCliente><Table><Table1><CDMONIT>M1</CDMONIT>)"
         R"(<DTINCL>2024-03-01T08:00:00</DTINCL></Table1></Table></sgrRetornaReservasCliente></sgrRetornaReservasClienteResult>)",
         R"([{"sgrRetornaReservasCliente":{"Table":[{"CDMONIT":"M1","DTINCL":"2024-03-01T08:00:00","DTPREVCHEGADA":null,)"
         R"("DTPREVORIG":null,"DTULTPOS":null}]}}])"},
        {"GravarLog", "", "[null]"},
    };
    for (const Case& c : cases) {
        const QJsonValue value = read(c.operation, c.result);
        EXPECT_EQ(QJsonDocument(QJsonArray{value.isUndefined() ? QJsonValue() : value})
                      .toJson(QJsonDocument::Compact)
                      .toStdString(),
                  c.expected)
            << c.operation;
    }
}

TEST_F(RouteContracts, TheSameOperationIsTypedInTheSoapInterfaceAndTextInThePlainWebForms)
{
    const struct {
        const char* interface;
        soap::Kind idUnidade;
        soap::Kind dtInicial;
        soap::Binding binding;
    } cases[] = {
        {"SiviraFullWebServiceSoap", soap::Kind::Int, soap::Kind::DateTime, soap::Binding::Soap},
        {"SiviraFullWebServiceHttpGet", soap::Kind::String, soap::Kind::String, soap::Binding::HttpGet},
        {"SiviraFullWebServiceHttpPost", soap::Kind::String, soap::Kind::String, soap::Binding::HttpPost},
    };
    for (const auto& c : cases) {
        const soap::InterfaceInfo& interface = *soap::InvokableRegistry::find(c.interface);
        EXPECT_EQ(interface.binding, c.binding);
        const soap::OperationInfo& operation = *soap::findOperation(interface, "sgrRetornaReservasCliente");
        ASSERT_EQ(operation.paramCount, 6) << c.interface;
        EXPECT_STREQ(operation.params[0].name, "Login");
        EXPECT_TRUE(operation.params[1].secret()) << "Senha";
        EXPECT_EQ(operation.params[3].kind, c.idUnidade) << c.interface;
        EXPECT_EQ(operation.params[4].kind, c.dtInicial) << c.interface;
        EXPECT_STREQ(operation.result.type->xmlName, "sgrRetornaReservasClienteResult");
        EXPECT_FALSE(soap::findOperation(interface, "GravarLog")->hasResult()) << c.interface;
    }
    EXPECT_EQ(soap::soapAction(soapInterface(), *soap::findOperation(soapInterface(), "Autenticar")),
              std::string(soapInterface().ns) + "/Autenticar");
}

TEST_F(RouteContracts, ThePlainWebFormsAreNeverSentAndTheRefusalShowsNoPassword)
{
    const struct {
        const char* interface;
        const char* message;
    } cases[] = {
        {"SiviraFullWebServiceHttpGet",
         "a GET request would carry its parameters, the password included, in the address"},
        {"SiviraFullWebServiceHttpPost", "the plain-web http-post form, which this run time does not send"},
    };
    for (const auto& c : cases) {
        const soap::InterfaceInfo& interface = *soap::InvokableRegistry::find(c.interface);
        soap::Arguments call = arguments(interface, "Autenticar", R"({"Login": "operador", "Senha": "s3gr3d0"})");
        try {
            soap::writeRequest(interface, call);
            ADD_FAILURE() << c.interface;
        } catch (const soap::SoapError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("s3gr3d0"), std::string::npos);
        }
    }
}

}  // namespace
