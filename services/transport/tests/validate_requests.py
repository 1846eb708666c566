"""Checks requests against the WSDL they were made for, with tools written by others:
libxml2's schema validation (through lxml) of each request body against the WSDL's
schemas, and zeep's reading of the WSDL (remote fetching off) for each operation's SOAP
action.

Arguments: WSDL file, JSON file with a list of {"operation", "xml", "action"}.
Output: a JSON list of problems, each {"operation", "problem"}; empty when all is well."""

import copy
import json
import os
import sys
import tempfile

import zeep
from lxml import etree
from zeep.transports import Transport

XS = "http://www.w3.org/2001/XMLSchema"
ENVELOPE = "http://schemas.xmlsoap.org/soap/envelope/"


class NoRemoteFetching(Transport):
    def load(self, url):
        if "://" in url and not url.startswith("file://"):
            raise RuntimeError("remote fetching is off: " + url)
        return super().load(url)


def wsdl_schema(path, folder):
    """The WSDL's schemas as files importing each other, and one schema over all of them."""
    root = etree.parse(path).getroot()
    schemas = root.findall(".//{%s}schema" % XS)
    files = {s.get("targetNamespace"): os.path.join(folder, "s%d.xsd" % i) for i, s in enumerate(schemas)}
    for s in schemas:
        standalone = etree.Element("{%s}schema" % XS, nsmap=s.nsmap, attrib=dict(s.attrib))
        for child in s:
            child = copy.deepcopy(child)
            if child.tag == "{%s}import" % XS:
                child.set("schemaLocation", files[child.get("namespace")])
            standalone.append(child)
        etree.ElementTree(standalone).write(files[s.get("targetNamespace")])
    top = etree.Element("{%s}schema" % XS, nsmap={"xs": XS})
    for ns, f in files.items():
        etree.SubElement(top, "{%s}import" % XS, namespace=ns, schemaLocation=f)
    return etree.XMLSchema(top)


def main():
    wsdl, requests = sys.argv[1], json.load(open(sys.argv[2], encoding="utf-8"))
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        schema = wsdl_schema(wsdl, folder)
        for request in requests:
            envelope = etree.fromstring(request["xml"].encode("utf-8"))
            wrapper = envelope.find("{%s}Body" % ENVELOPE)[0]
            if not schema.validate(etree.ElementTree(copy.deepcopy(wrapper))):
                problems.append({"operation": request["operation"], "problem": str(schema.error_log.last_error)})
    client = zeep.Client(wsdl, transport=NoRemoteFetching())
    actions = {}
    for binding in client.wsdl.bindings.values():
        for name, operation in binding._operations.items():
            actions[name] = operation.soapaction
    for request in requests:
        if actions.get(request["operation"]) != request["action"]:
            problems.append({"operation": request["operation"],
                             "problem": "zeep reads the SOAP action %r" % actions.get(request["operation"])})
    json.dump(problems, sys.stdout)


if __name__ == "__main__":
    main()
