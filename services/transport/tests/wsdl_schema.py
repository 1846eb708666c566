"""Reading our WSDLs with lxml (libxml2): one schema over all the schemas a WSDL holds,
and the SOAP action of each operation its binding declares."""

import copy
import os

from lxml import etree

XS = "http://www.w3.org/2001/XMLSchema"
WSDL = "http://schemas.xmlsoap.org/wsdl/"
WSDL_SOAP = "http://schemas.xmlsoap.org/wsdl/soap/"


def wsdl_schema(root, folder):
    """The WSDL's schemas as files importing each other in folder, and one schema over all of them."""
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


def soap_actions(root):
    """{SOAP action: operation name} of the WSDL's bindings."""
    actions = {}
    for operation in root.iterfind("{%s}binding/{%s}operation" % (WSDL, WSDL)):
        soap = operation.find("{%s}operation" % WSDL_SOAP)
        if soap is not None:
            actions[soap.get("soapAction")] = operation.get("name")
    return actions
