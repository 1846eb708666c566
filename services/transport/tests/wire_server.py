"""A SOAP server for our WSDLs, independent of our run time: on 127.0.0.1, at /INTERFACE for
each WSDL named INTERFACE.wsdl given as an argument. Each POST must carry the SOAP action of
one of that interface's operations and a body whose operation element libxml2 (through
lxml) finds valid against the WSDL's schemas; the answer is then a successful, schema-valid
response (Status true, no Objeto), otherwise a SOAP Fault naming what was wrong.
With "--tls CERT KEY" before the WSDLs it speaks https with that certificate and key.
Prints its port on the first line; ends when its standard input closes or after 5 minutes,
so a test that dies cannot leave it behind."""

import os
import ssl
import sys
import tempfile
import threading
from http.server import BaseHTTPRequestHandler, HTTPServer

from lxml import etree

from wsdl_schema import XS, soap_actions, wsdl_schema

ENVELOPE = "http://schemas.xmlsoap.org/soap/envelope/"
INSTANCE = "http://www.w3.org/2001/XMLSchema-instance"
LIFETIME_SECONDS = 300
PLAIN_VALUES = {"int": "0", "long": "0", "short": "0", "unsignedByte": "0", "decimal": "0", "double": "0",
                "boolean": "false", "string": "", "dateTime": "2024-03-01T08:30:00"}


class Fault(Exception):
    pass


class Service:
    def __init__(self, path, folder):
        root = etree.parse(path).getroot()
        self.schema = wsdl_schema(root, folder)
        self.actions = soap_actions(root)
        self.declarations = {s.get("targetNamespace"): s for s in root.iter("{%s}schema" % XS)}

    def answer(self, action, body):
        operation = self.actions.get(action.strip('"'))
        if operation is None:
            raise Fault("no operation has the SOAP action %r" % action)
        envelope = etree.fromstring(body, etree.XMLParser(resolve_entities=False, no_network=True))
        parts = envelope.find("{%s}Body" % ENVELOPE)
        if parts is None or len(parts) != 1:
            raise Fault("the envelope has no Body with one element")
        request = parts[0]
        if etree.QName(request).localname != operation:
            raise Fault("the body holds %s, the SOAP action names %s" % (request.tag, operation))
        if not self.schema.validate(etree.ElementTree(request)):
            raise Fault("invalid request: %s" % self.schema.error_log.last_error)
        response = self.response(etree.QName(request).namespace, operation)
        if not self.schema.validate(etree.ElementTree(response)):
            raise Fault("the server's own response is invalid: %s" % self.schema.error_log.last_error)
        return response

    def response(self, ns, operation):
        schema = self.declarations[ns]
        declared = schema.find("{%s}element[@name='%sResponse']" % (XS, operation))
        wrapper = etree.Element("{%s}%sResponse" % (ns, operation))
        for part in declared.iterfind("{%s}complexType/{%s}sequence/{%s}element" % (XS, XS, XS)):
            element = etree.SubElement(wrapper, self.local_name(schema, part.get("name")))
            members = self.members(part)
            if members is not None and part.get("name") == operation + "Result":
                self.fill_retorno(element, operation, *members)
            elif part.get("minOccurs") == "0":
                wrapper.remove(element)
            elif part.get("nillable") == "true":
                element.set("{%s}nil" % INSTANCE, "true")
            else:
                raise Fault("the server cannot answer %s: %s is required" % (operation, part.get("name")))
        return wrapper

    def members(self, part):
        """The schema and member declarations of a result type that has a Status, else None."""
        prefix, _, name = part.get("type", "").rpartition(":")
        schema = self.declarations.get(part.nsmap.get(prefix or None))
        declared = None if schema is None else schema.find("{%s}complexType[@name='%s']" % (XS, name))
        if declared is None or declared.find(".//{%s}element[@name='Status']" % XS) is None:
            return None
        return schema, declared.findall(".//{%s}element" % XS)

    @staticmethod
    def local_name(schema, name):
        qualified = schema.get("elementFormDefault") == "qualified"
        return "{%s}%s" % (schema.get("targetNamespace"), name) if qualified else name

    def fill_retorno(self, element, operation, schema, members):
        values = {"CodigoMensagem": "200", "DataRetorno": "2024-03-01 08:30:00", "Mensagem": operation,
                  "Status": "true"}
        for member in members:
            name = member.get("name")
            if name in values:
                etree.SubElement(element, self.local_name(schema, name)).text = values[name]
            elif member.get("minOccurs") != "0":
                self.fill_required(etree.SubElement(element, self.local_name(schema, name)), member)

    @staticmethod
    def fill_required(element, member):
        """A member other services put beside Status: nil where allowed, else a plain value of its type."""
        local = member.get("type", "").rpartition(":")[2]
        if member.get("nillable") == "true" or local not in PLAIN_VALUES:
            element.set("{%s}nil" % INSTANCE, "true")
        else:
            element.text = PLAIN_VALUES[local]


def envelope_of(content):
    envelope = etree.Element("{%s}Envelope" % ENVELOPE, nsmap={"s": ENVELOPE})
    etree.SubElement(envelope, "{%s}Body" % ENVELOPE).append(content)
    return etree.tostring(envelope, xml_declaration=True, encoding="utf-8")


def fault(text):
    content = etree.Element("{%s}Fault" % ENVELOPE)
    etree.SubElement(content, "faultcode").text = "s:Client"
    etree.SubElement(content, "faultstring").text = text
    return content


class Handler(BaseHTTPRequestHandler):
    timeout = 20  # a client that stops sending cannot hold the server
    services = {}

    def do_POST(self):
        status = 200
        try:
            service = self.services.get(self.path.strip("/"))
            if service is None:
                raise Fault("no interface is served at " + self.path)
            length = int(self.headers.get("Content-Length", "0"))
            content = service.answer(self.headers.get("SOAPAction", ""), self.rfile.read(length))
        except (Fault, etree.XMLSyntaxError, ValueError) as problem:
            status, content = 500, fault(str(problem))
        body = envelope_of(content)
        self.send_response(status)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        pass


def end_with_parent():
    sys.stdin.read()
    os._exit(0)


def main():
    arguments = sys.argv[1:]
    tls = None
    if arguments[:1] == ["--tls"]:
        tls, arguments = arguments[1:3], arguments[3:]
    with tempfile.TemporaryDirectory() as folder:
        for i, path in enumerate(arguments):
            os.mkdir(os.path.join(folder, str(i)))
            name = os.path.splitext(os.path.basename(path))[0]
            Handler.services[name] = Service(path, os.path.join(folder, str(i)))
        server = HTTPServer(("127.0.0.1", 0), Handler)
        if tls:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(*tls)
            server.socket = context.wrap_socket(server.socket, server_side=True)
        threading.Thread(target=end_with_parent, daemon=True).start()
        threading.Timer(LIFETIME_SECONDS, os._exit, [0]).start()
        print(server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
