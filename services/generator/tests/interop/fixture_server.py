"""A SOAP server for the fixture catalog's ICargas and INFe, built with spyne (an
independent SOAP stack) from its own models, validating every request against the schema
it derives from them. Listens on 127.0.0.1 and prints its port on the first line."""

import sys
from wsgiref.simple_server import WSGIRequestHandler, make_server

from spyne import (Application, Boolean, ByteArray, ComplexModel, DateTime, Decimal, Enum, Fault, Integer32,
                   Integer64, ServiceBase, Unicode, rpc)
from spyne.model.complex import Array
from spyne.protocol.soap import Soap11
from spyne.server.wsgi import WsgiApplication

TNS = "urn:zorva:test:service/"
DC = "urn:zorva:test:datacontract/2004/07/"
ARRAYS = "urn:zorva:test:serialization/2003/10/Serialization/Arrays"
SGT = DC + "SGT.WebService"
CARGA = DC + "Dominio.ObjetosDeValor.WebService.Carga"
RESUMO = DC + "Dominio.ObjetosDeValor.WebService.Carga.Resumo"
PEDIDO = DC + "Dominio.ObjetosDeValor.Embarcador.Pedido"
FROTA = DC + "Dominio.ObjetosDeValor.Embarcador.Frota"
ENUMS = DC + "Dominio.Enumeradores"
VALOR = DC + "Dominio.ObjetosDeValor"

Int = Integer32
Text = Unicode.customize(type_name="string")


def array(item, name, type_name, ns):
    return Array(item, member_name=name).customize(type_name=type_name, __namespace__=ns)


def model(name, ns, fields):
    return type(name, (ComplexModel,), {"__namespace__": ns, "__type_name__": name, "_type_info": fields})


# Arrays of scalars live in the serialization-arrays namespace: declared as types of their own.
ArrayOfint = model("ArrayOfint", ARRAYS, [("int", Int(max_occurs="unbounded"))])
ArrayOfstring = model("ArrayOfstring", ARRAYS, [("string", Text(max_occurs="unbounded"))])
Forma = Enum("Definitiva", "Provisoria", type_name="FormaAverbacaoCTE").customize(__namespace__=ENUMS)
Protocolos = model("Protocolos", CARGA, [
    ("ParametroIdentificacaoCliente", Text), ("RastreamentoPedido", Text),
    ("protocoloIntegracaoCarga", Int), ("protocoloIntegracaoPedido", Int)])
Produto = model("Produto", PEDIDO, [("Codigo", Text), ("Quantidade", Decimal)])
Veiculo = model("Veiculo", FROTA, [("Placa", Text)])
Veiculo.append_field("Reboques", array(Veiculo, "Veiculo", "ArrayOfVeiculo", FROTA))
Pedido = model("Pedido", CARGA, [
    ("Ativo", Boolean), ("Codigos", ArrayOfint), ("DataEntrega", DateTime),
    ("Forma", Forma), ("FormaOpcional", Forma), ("Lacres", ArrayOfstring),
    ("NumeroPedido", Text), ("PesoBruto", Decimal), ("Produtos", array(Produto, "Produto", "ArrayOfProduto", PEDIDO)),
    ("Veiculo", Veiculo), ("protocoloPedido", Integer64)])
PedidoResumo = model("Pedido", RESUMO, [("Numero", Text), ("Valor", Decimal)])
Booking = model("BookingPortageFreight", CARGA, [
    ("BookingDate", DateTime(min_occurs=1, nillable=False)), ("BookingNumber", Int(min_occurs=1, nillable=False)),
    ("Despachante", Text(min_occurs=1))])
# The server knows Cliente's members; the client does not, and keeps them unread.
Cliente = model("Cliente", VALOR, [("Codigo", Int), ("Nome", Text)])
PaginacaoOfint = model("PaginacaoOfint", SGT, [("Itens", ArrayOfint), ("NumeroTotalDeRegistro", Int)])


def retorno(name, payload):
    return model(name, SGT, [("CodigoMensagem", Int), ("DataRetorno", Text), ("Mensagem", Text),
                             ("Objeto", payload), ("Status", Boolean)])


RetornoOfboolean = retorno("RetornoOfboolean", Boolean)
RetornoOfstring = retorno("RetornoOfstring", Text)
RetornoOfProtocolos = retorno("RetornoOfProtocolosVQbIXuKl", Protocolos)
RetornoOfArrayOfPedido = retorno("RetornoOfArrayOfPedidoVQbIXuKl", array(Pedido, "Pedido", "ArrayOfPedido", CARGA))
RetornoOfPaginacaoOfint = retorno("RetornoOfPaginacaoOfint51p1vPsU", PaginacaoOfint)
RetornoOfCliente = retorno("RetornoOfCliente", Cliente)


def soap_action(ctx):
    return ctx.transport.req_env.get("HTTP_SOAPACTION", "").strip('"')


def ok(cls, objeto=None, mensagem=None):
    return cls(CodigoMensagem=200, Mensagem=mensagem, Objeto=objeto, Status=True)


class Cargas(ServiceBase):
    @rpc(Protocolos, Pedido, _returns=RetornoOfProtocolos)
    def AdicionarPedido(ctx, protocolo, pedido):
        if pedido is not None and pedido.NumeroPedido == "recusar":
            raise Fault(faultcode="Client.Recusado", faultstring="pedido recusado: " + pedido.NumeroPedido)
        # Echo what arrived, so the caller can see how it was understood.
        peso = pedido.PesoBruto if pedido is not None else None
        return ok(RetornoOfProtocolos, Protocolos(
            RastreamentoPedido=str(peso) if peso is not None else None,
            protocoloIntegracaoCarga=protocolo.protocoloIntegracaoCarga if protocolo else None,
            protocoloIntegracaoPedido=len(pedido.Produtos or []) if pedido else None), soap_action(ctx))

    @rpc(_returns=RetornoOfArrayOfPedido)
    def BuscarPedidos(ctx):
        return ok(RetornoOfArrayOfPedido, [
            Pedido(NumeroPedido="P1", Forma="Provisoria", PesoBruto=__import__("decimal").Decimal("1234.50"),
                   Codigos=ArrayOfint(int=[3, 4]), Lacres=ArrayOfstring(string=["x", "y"]), Ativo=None,
                   Produtos=[Produto(Codigo="A", Quantidade=__import__("decimal").Decimal("0.001"))]),
            Pedido(NumeroPedido="P2", FormaOpcional="Definitiva")])

    @rpc(Int, Text, _returns=RetornoOfboolean)
    def SolicitarCancelamentoDoPedido(ctx, protocoloIntegracaoPedido, motivoDoCancelamento):
        return ok(RetornoOfboolean, motivoDoCancelamento is None, soap_action(ctx))

    @rpc(Text, Decimal, _returns=RetornoOfboolean)
    def AtualizarFaixaTemperatura(ctx, codigoIntegracao, faixaInicial):
        return ok(RetornoOfboolean, faixaInicial is None, str(faixaInicial))

    @rpc(ArrayOfint, _returns=RetornoOfPaginacaoOfint)
    def AgruparCargas(ctx, ProtocoloCargas):
        itens = list(getattr(ProtocoloCargas, "int", None) or [])
        return ok(RetornoOfPaginacaoOfint, PaginacaoOfint(Itens=ArrayOfint(int=itens), NumeroTotalDeRegistro=sum(itens)))

    @rpc(Booking, _returns=RetornoOfboolean)
    def RecebimentoBooking(ctx, booking):
        return ok(RetornoOfboolean, True, booking.BookingDate.isoformat())

    @rpc(Text, _returns=RetornoOfCliente)
    def BuscarCliente(ctx, codigo):
        return ok(RetornoOfCliente, Cliente(Codigo=1, Nome=codigo))

    @rpc(PedidoResumo, _returns=RetornoOfboolean)
    def ResumirPedido(ctx, pedido):
        return ok(RetornoOfboolean, True, str(pedido.Valor))

    @rpc(Forma, DateTime, _returns=RetornoOfboolean)
    def AverbarCarga(ctx, forma, dataEvento):
        return ok(RetornoOfboolean, True, "%s %s" % (forma, dataEvento.isoformat()))


class NFe(ServiceBase):
    @rpc(Int, Text, _returns=RetornoOfboolean)
    def SolicitarCancelamentoDoPedido(ctx, protocoloIntegracaoPedido, motivoDoCancelamento):
        return ok(RetornoOfboolean, False, soap_action(ctx))

    @rpc(ByteArray.customize(type_name="base64Binary"), _returns=RetornoOfstring)
    def EnviarArquivoXMLNFe(ctx, arquivo):
        return ok(RetornoOfstring, b"".join(arquivo).decode("utf-8"))


def application(services, name):
    return WsgiApplication(Application(services, tns=TNS, name=name, in_protocol=Soap11(validator="lxml"),
                                       out_protocol=Soap11()))


APPS = {"/ICargas": application([Cargas], "ICargas"), "/INFe": application([NFe], "INFe")}


def dispatch(environ, start_response):
    app = APPS.get(environ.get("PATH_INFO", ""))
    if app is None:
        start_response("404 Not Found", [("Content-Type", "text/plain")])
        return [b"no such service"]
    return app(environ, start_response)


class QuietHandler(WSGIRequestHandler):
    def log_message(self, *args):
        pass


def main():
    if "--wsdl" in sys.argv:  # the server's own view of its contract, for inspection
        from spyne.interface.wsdl import Wsdl11
        app = APPS[sys.argv[sys.argv.index("--wsdl") + 1]].app
        wsdl = Wsdl11(app.interface)
        wsdl.build_interface_document("http://127.0.0.1/")
        sys.stdout.write(wsdl.get_interface_document().decode())
        return
    server = make_server("127.0.0.1", 0, dispatch, handler_class=QuietHandler)
    print(server.server_port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
