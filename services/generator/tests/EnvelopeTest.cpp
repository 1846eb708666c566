// Requests written and responses read through the fixture's generated classes.

#include "WSCargas.h"

#include <soap/Envelope.h>
#include <soap/Errors.h>
#include <soap/Json.h>

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

namespace cargas = zorva::contracts::wscargas;
namespace soap = zorva::soap;

const soap::InterfaceInfo& icargas()
{
    return *cargas::WSCargas_unit.interfaces[0];
}

soap::Arguments arguments(const char* operation)
{
    return soap::Arguments(*soap::findOperation(icargas(), operation));
}

std::string envelope(const std::string& body)
{
    return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)" + body +
           "</s:Body></s:Envelope>";
}

// A response of the operation whose result element holds `result`, with the prefixes
// a (SGT.WebService), p (the Carga namespace), i (instance).
std::string response(const std::string& operation, const std::string& result)
{
    return envelope("<" + operation + R"(Response xmlns="urn:zorva:test:service/"><)" + operation + R"(Result
        xmlns:a="urn:zorva:test:datacontract/2004/07/SGT.WebService"
        xmlns:p="urn:zorva:test:datacontract/2004/07/Dominio.ObjetosDeValor.WebService.Carga"
        xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)" +
                    result + "</" + operation + "Result></" + operation + "Response>");
}

soap::Field read(const char* operation, const std::string& xml, soap::ReadLimits limits = {})
{
    return soap::readResponse(icargas(), *soap::findOperation(icargas(), operation), xml, limits);
}

TEST(Requests, MembersInDeclarationOrderEachInItsTypesNamespaceOnlyWhenSpecified)
{
    auto call = arguments("AdicionarPedido");
    auto protocolo = std::make_unique<cargas::Protocolos>();
    protocolo->setprotocoloIntegracaoCarga(7);  // set first, written after the upper-case member
    protocolo->setRastreamentoPedido("R-1");
    static_cast<soap::ObjectSlot*>(call["protocolo"].ref().field)->reset(std::move(protocolo));
    *call["protocolo"].ref().specified = true;

    auto pedido = std::make_unique<cargas::Pedido>();
    pedido->setprotocoloPedido(9007199254740993);  // beyond a double's exact integers
    pedido->setNumeroPedido("P1");
    pedido->setCodigos(std::vector<int>{1, 2});
    pedido->setLacres(std::vector<std::string>{"a"});
    pedido->setFormaOpcional(std::nullopt);
    pedido->setForma(cargas::FormaAverbacaoCTE::Provisoria);
    pedido->setPesoBruto(std::make_unique<soap::Decimal>(soap::Decimal::parse("1234.50")));
    pedido->setDataEntrega(std::make_unique<soap::DateTime>(soap::DateTime::parse("2024-03-01T08:30:00-03:00")));
    auto produto = std::make_unique<cargas::Produto2>();
    produto->setCodigo("X");
    produto->setQuantidade(std::make_unique<soap::Decimal>(soap::Decimal::parse("2.5")));
    std::vector<std::unique_ptr<cargas::Produto2>> produtos;
    produtos.push_back(std::move(produto));
    pedido->setProdutos(std::move(produtos));
    auto veiculo = std::make_unique<cargas::Veiculo>();
    veiculo->setPlaca("ABC");
    veiculo->setReboques({});
    pedido->setVeiculo(std::move(veiculo));
    static_cast<soap::ObjectSlot*>(call["pedido"].ref().field)->reset(std::move(pedido));
    *call["pedido"].ref().specified = true;

    const std::string dc = "urn:zorva:test:datacontract/2004/07/";
    EXPECT_EQ(
        soap::writeRequest(icargas(), call),
        R"(<?xml version="1.0"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/")"
        R"( xmlns:ns1="urn:zorva:test:service/" xmlns:ns2=")" +
            dc +
            R"(Dominio.ObjetosDeValor.WebService.Carga")"
            R"( xmlns:ns3="urn:zorva:test:serialization/2003/10/Serialization/Arrays")"
            R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
            R"( xmlns:ns4=")" +
            dc +
            R"(Dominio.ObjetosDeValor.Embarcador.Pedido")"
            R"( xmlns:ns5=")" +
            dc +
            R"(Dominio.ObjetosDeValor.Embarcador.Frota">)"
            "<soap:Body><ns1:AdicionarPedido>"
            "<ns1:protocolo><ns2:RastreamentoPedido>R-1</ns2:RastreamentoPedido>"
            "<ns2:protocoloIntegracaoCarga>7</ns2:protocoloIntegracaoCarga></ns1:protocolo>"
            "<ns1:pedido><ns2:Codigos><ns3:int>1</ns3:int><ns3:int>2</ns3:int></ns2:Codigos>"
            "<ns2:DataEntrega>2024-03-01T08:30:00-03:00</ns2:DataEntrega>"
            "<ns2:Forma>Provisoria</ns2:Forma>"
            R"(<ns2:FormaOpcional xsi:nil="true"/>)"
            "<ns2:Lacres><ns3:string>a</ns3:string></ns2:Lacres>"
            "<ns2:NumeroPedido>P1</ns2:NumeroPedido><ns2:PesoBruto>1234.50</ns2:PesoBruto>"
            "<ns2:Produtos><ns4:Produto><ns4:Codigo>X</ns4:Codigo><ns4:Quantidade>2.5</ns4:Quantidade></ns4:Produto>"
            "</ns2:Produtos>"
            "<ns2:Veiculo><ns5:Placa>ABC</ns5:Placa><ns5:Reboques/></ns2:Veiculo>"
            "<ns2:protocoloPedido>9007199254740993</ns2:protocoloPedido>"
            "</ns1:pedido></ns1:AdicionarPedido></soap:Body></soap:Envelope>");
}

TEST(Requests, ValuesTheContractDoesNotAllowAreRefusedNamingTheMember)
{
    struct Case {
        const char* operation;
        const char* json;
        const char* expected;
    } cases[] = {
        {"AdicionarPedido", R"({"pedido": {"PesoBruto": null}})",
         "AdicionarPedido.pedido.PesoBruto has no value and may not be nil"},
        {"AdicionarPedido", R"({"pedido": {"PesoBruto": "1,5"}})", "pedido.PesoBruto: \"1,5\" is not a valid decimal"},
        {"AdicionarPedido", R"({"pedido": {"Forma": "Temporaria"}})",
         "unknown value \"Temporaria\" of enumeration FormaAverbacaoCTE"},
        {"AdicionarPedido", R"({"pedido": {"Placa": "X"}})", "pedido: type Pedido has no member Placa"},
        {"AdicionarPedido", R"({"pedidos": {}})", "operation AdicionarPedido has no parameter pedidos"},
        {"SolicitarCancelamentoDoPedido", R"({"protocoloIntegracaoPedido": 1.5})", "a int value is expected"},
        {"SolicitarCancelamentoDoPedido", R"({"protocoloIntegracaoPedido": null})",
         "protocoloIntegracaoPedido has no value and may not be nil"},
        // An int parameter is neither optional nor nillable: it may not be absent.
        {"SolicitarCancelamentoDoPedido", R"({"motivoDoCancelamento": "m"})",
         "SolicitarCancelamentoDoPedido.protocoloIntegracaoPedido may not be absent"},
        // What XML 1.0 cannot carry is refused, never written as "&#1;" or cut at a NUL.
        {"SolicitarCancelamentoDoPedido", R"({"protocoloIntegracaoPedido": 1, "motivoDoCancelamento": "a\u0001b"})",
         "SolicitarCancelamentoDoPedido.motivoDoCancelamento: the text holds U+0001"},
        {"AdicionarPedido", R"({"pedido": {"Lacres": ["ok", "x\u0000y"]}})",
         "AdicionarPedido.pedido.Lacres[1]: the text holds U+0000"},
        {"AdicionarPedido", R"({"pedido": {"NumeroPedido": "\ufffe"}})", "the text holds U+FFFE"},
        // The Booking family is always written: a member without a value cannot be left out.
        {"RecebimentoBooking", R"({"booking": {"Despachante": "D"}})",
         "booking.BookingDate has no value and may not be nil"},
    };
    for (const Case& c : cases) {
        auto call = arguments(c.operation);
        try {
            soap::argumentsFromJson(call, QJsonDocument::fromJson(c.json).object());
            soap::writeRequest(icargas(), call);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const soap::SoapError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.json << ": " << e.what();
        }
    }
}

TEST(Requests, BookingMembersAreWrittenInBusinessOrderWithoutPresenceFlags)
{
    auto call = arguments("RecebimentoBooking");
    soap::argumentsFromJson(call, QJsonDocument::fromJson(R"({"booking": {"BookingNumber": 12,
        "BookingDate": "2024-05-02T10:00:00Z"}})")
                                      .object());
    const std::string xml = soap::writeRequest(icargas(), call);
    EXPECT_NE(xml.find("<ns1:booking><ns2:BookingDate>2024-05-02T10:00:00Z</ns2:BookingDate><ns2:BookingNumber>12"
                       "</ns2:BookingNumber><ns2:Despachante xsi:nil=\"true\"/></ns1:booking>"),
              std::string::npos)
        << xml;
}

TEST(Responses, ResultsAreDecodedByTheDeclaredTypeAndAbsentMembersStayUnspecified)
{
    soap::Field result = read("BuscarPedidos", response("BuscarPedidos", R"(
        <a:CodigoMensagem>200</a:CodigoMensagem>
        <a:Objeto>
          <p:Pedido><p:NumeroPedido>P1</p:NumeroPedido><p:Numero>from the other Pedido</p:Numero>
            <p:Forma> Definitiva </p:Forma></p:Pedido>
          <p:Pedido i:nil="true"/>
        </a:Objeto>
        <a:Status>true</a:Status>)"));
    auto* retorno = dynamic_cast<cargas::RetornoOfArrayOfPedidoVQbIXuKl2*>(result.object());
    ASSERT_NE(retorno, nullptr);
    EXPECT_EQ(retorno->getCodigoMensagem(), 200);
    EXPECT_FALSE(retorno->FDataRetorno_Specified);
    EXPECT_FALSE(retorno->FMensagem_Specified);
    EXPECT_EQ(retorno->getStatus(), true);
    ASSERT_EQ(retorno->getObjeto().size(), 2u);
    // The Pedido of the Carga namespace, whatever else is registered under that name.
    const cargas::Pedido2* pedido = retorno->getObjeto().at(0);
    EXPECT_EQ(&pedido->typeInfo(), cargas::Pedido().typeInfo().base);
    EXPECT_EQ(pedido->getNumeroPedido(), "P1");
    EXPECT_EQ(pedido->getForma(), cargas::FormaAverbacaoCTE::Definitiva);
    EXPECT_FALSE(pedido->FVeiculo_Specified);
    ASSERT_EQ(pedido->unknownElements.size(), 1u) << "kept, not dropped";
    EXPECT_NE(pedido->unknownElements[0].find("from the other Pedido"), std::string::npos);
    EXPECT_EQ(retorno->getObjeto().at(1), nullptr);
}

TEST(Responses, NilAndUnknownMembersAreKeptApart)
{
    soap::Field nil = read("AdicionarPedido", response("AdicionarPedido", R"(<a:Objeto i:nil="true"/>)"));
    auto* retorno = static_cast<cargas::RetornoOfProtocolosVQbIXuKl2*>(nil.object());
    EXPECT_TRUE(retorno->FObjeto_Specified);
    EXPECT_EQ(retorno->getObjeto(), nullptr);

    soap::Field cliente = read("BuscarCliente", response("BuscarCliente", R"(<a:Objeto>
        <c:Nome xmlns:c="urn:other">Ana</c:Nome><c:Codigo xmlns:c="urn:other">1</c:Codigo></a:Objeto>)"));
    const cargas::Cliente2* objeto = static_cast<cargas::RetornoOfCliente2*>(cliente.object())->getObjeto();
    ASSERT_NE(objeto, nullptr);
    ASSERT_EQ(objeto->unknownElements.size(), 2u);
    EXPECT_NE(objeto->unknownElements[0].find(">Ana<"), std::string::npos);

    soap::Field empty =
        read("AdicionarPedido", envelope(R"(<AdicionarPedidoResponse xmlns="urn:zorva:test:service/"/>)"));
    EXPECT_FALSE(empty.specified());
}

TEST(Responses, HostileOrBrokenResponsesEndInOneClearError)
{
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep = "<a:Mensagem>" + deep + "</a:Mensagem>";
    std::string manyUnknown;  // each would be kept as text
    for (int i = 0; i < 300'000; ++i)
        manyUnknown += "<u/>";
    struct Case {
        const char* name;
        const char* operation;
        std::string xml;
        const char* expected;
        soap::ReadLimits limits = {};
    } cases[] = {
        {"millions of tiny elements", "SolicitarCancelamentoDoPedido",
         response("SolicitarCancelamentoDoPedido", manyUnknown), "holds more than 250000 elements"},
        {"more memory than allowed",
         "SolicitarCancelamentoDoPedido",
         response("SolicitarCancelamentoDoPedido", manyUnknown.substr(0, 40'000)),
         "bytes to read, more than the limit of 524288",
         {.maxMemoryBytes = 512 * 1024}},
        {"deep nesting", "SolicitarCancelamentoDoPedido", response("SolicitarCancelamentoDoPedido", deep),
         "nests elements deeper than 64 levels"},
        {"internal entities", "SolicitarCancelamentoDoPedido",
         R"(<?xml version="1.0"?><!DOCTYPE s [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]>)" + envelope("&b;"),
         "carries a DOCTYPE"},
        {"external entity", "SolicitarCancelamentoDoPedido",
         R"(<!DOCTYPE s SYSTEM "file:///etc/passwd">)" + envelope(""), "carries a DOCTYPE"},
        {"not XML", "SolicitarCancelamentoDoPedido", "Service Unavailable", "response is not XML"},
        {"an HTML page", "SolicitarCancelamentoDoPedido", "<html><body>Bad gateway</body></html>",
         "not a SOAP 1.1 envelope"},
        {"another operation's answer", "SolicitarCancelamentoDoPedido", response("AdicionarPedido", ""),
         "has no element {urn:zorva:test:service/}SolicitarCancelamentoDoPedidoResponse"},
        {"unknown enumeration text", "BuscarPedidos",
         response("BuscarPedidos", "<a:Objeto><p:Pedido><p:Forma>Temporaria</p:Forma></p:Pedido></a:Objeto>"),
         "BuscarPedidosResult.Objeto[0].Forma: unknown value \"Temporaria\" of enumeration FormaAverbacaoCTE"},
        {"int out of range", "SolicitarCancelamentoDoPedido",
         response("SolicitarCancelamentoDoPedido", "<a:CodigoMensagem>99999999999</a:CodigoMensagem>"),
         "CodigoMensagem: \"99999999999\" is not a valid int"},
        {"element where a value is declared", "SolicitarCancelamentoDoPedido",
         response("SolicitarCancelamentoDoPedido", "<a:Status><x/></a:Status>"),
         "element content where a simple value"},
        {"array item of another name", "BuscarPedidos", response("BuscarPedidos", "<a:Objeto><p:Carga/></a:Objeto>"),
         "item element"},
    };
    for (const Case& c : cases) {
        try {
            read(c.operation, c.xml, c.limits);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const soap::SoapFault& e) {
            ADD_FAILURE() << c.name << " taken for a fault: " << e.what();
        } catch (const soap::SoapError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.name << ": " << e.what();
        }
    }
    EXPECT_THROW(read("SolicitarCancelamentoDoPedido", response("SolicitarCancelamentoDoPedido", ""), {200, 64}),
                 soap::SoapError);
}

TEST(Responses, AFaultBecomesAnExceptionWithCodeAndText)
{
    try {
        read("SolicitarCancelamentoDoPedido", envelope(R"(<s:Fault><faultcode>s:Client</faultcode>
            <faultstring>pedido recusado</faultstring></s:Fault>)"));
        FAIL() << "a fault is an error";
    } catch (const soap::SoapFault& fault) {
        EXPECT_EQ(fault.code(), "Client");
        EXPECT_EQ(fault.text(), "pedido recusado");
    }
}

}  // namespace
