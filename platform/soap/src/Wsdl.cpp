#include "soap/Wsdl.h"

#include "TypeShapes.h"

#include <pugixml.hpp>

#include <map>
#include <set>
#include <sstream>

namespace zorva::soap {

namespace {

using detail::encodingNamespace;
using detail::schemaNamespace;

class SchemaWriter {
public:
    SchemaWriter(pugi::xml_node definitions, pugi::xml_node types, const InterfaceInfo& interface)
        : m_definitions(definitions), m_types(types), m_interface(interface)
    {}

    // The schema of a namespace, created on first use.
    pugi::xml_node schema(const std::string& ns)
    {
        auto found = m_schemas.find(ns);
        if (found != m_schemas.end())
            return found->second;
        pugi::xml_node s = m_types.append_child("xs:schema");
        s.append_attribute("targetNamespace") = ns.c_str();
        s.append_attribute("elementFormDefault") = m_encoded ? "unqualified" : "qualified";
        prefix(ns);
        return m_schemas.emplace(ns, s).first->second;
    }

    std::string prefix(const std::string& ns)
    {
        if (ns == m_interface.ns)
            return "tns";
        auto found = m_prefixes.find(ns);
        if (found != m_prefixes.end())
            return found->second;
        const std::string name = "q" + std::to_string(m_prefixes.size() + 1);
        m_definitions.append_attribute(("xmlns:" + name).c_str()) = ns.c_str();
        return m_prefixes.emplace(ns, name).first->second;
    }

    // An element declaration of a member or parameter inside `sequence`, which belongs
    // to the schema of `ownerNs`.
    // A result is read whether or not the service sends it, so it is never declared required.
    void element(pugi::xml_node sequence, const std::string& ownerNs, const MemberInfo& m, bool result = false)
    {
        pugi::xml_node e = sequence.append_child("xs:element");
        e.append_attribute("minOccurs") = !result && (m.alwaysWritten() || m.required()) ? "1" : "0";
        e.append_attribute("name") = m.name;
        if (m.unqualified())
            e.append_attribute("form") = "unqualified";
        if (m.nillable())
            e.append_attribute("nillable") = "true";
        if ((m.flags & Unbounded) && m.kind == Kind::Array && m.itemKind == Kind::Object) {
            // Its items repeat the member's element.
            e.append_attribute("maxOccurs") = "unbounded";
            e.append_attribute("type") = reference(ownerNs, *m.type).c_str();
            return;
        }
        e.append_attribute("type") = typeRef(ownerNs, m).c_str();
    }

    void writeImports()
    {
        for (const auto& [ns, referenced] : m_references) {
            pugi::xml_node s = schema(ns);
            for (const std::string& other : referenced) {
                pugi::xml_node import = s.prepend_child("xs:import");
                import.append_attribute("namespace") = other.c_str();
            }
        }
    }

    // The schema type of a member, defined in its namespace's schema when first used.
    std::string typeRef(const std::string& ownerNs, const MemberInfo& m)
    {
        switch (m.kind) {
        case Kind::Enumeration:
        case Kind::Object:
            return reference(ownerNs, *m.type);
        case Kind::Array:
            return reference(ownerNs, *m.arrayType, &m);
        default:
            return "xs:" + std::string(xmlTypeName(m.kind));
        }
    }

    void setEncoded() { m_encoded = true; }

private:
    std::string reference(const std::string& ownerNs, const TypeInfo& type, const MemberInfo* arrayMember = nullptr)
    {
        define(type, arrayMember);
        if (ownerNs != type.ns)
            m_references[ownerNs].insert(type.ns);
        return prefix(type.ns) + ":" + type.xmlName;
    }

    void define(const TypeInfo& type, const MemberInfo* arrayMember)
    {
        if (!m_defined.insert(&type).second)
            return;
        pugi::xml_node s = schema(type.ns);
        if (type.kind == TypeKind::Enumeration) {
            pugi::xml_node simple = s.append_child("xs:simpleType");
            simple.append_attribute("name") = type.xmlName;
            pugi::xml_node restriction = simple.append_child("xs:restriction");
            restriction.append_attribute("base") = "xs:string";
            // A list known in part restricts nothing: the service sends the values not listed too.
            if (!(type.flags & ValuesUnknown))
                for (std::uint16_t i = 0; i < type.enumValueCount; ++i)
                    restriction.append_child("xs:enumeration").append_attribute("value") = type.enumValues[i];
            return;
        }
        pugi::xml_node complex = s.append_child("xs:complexType");
        complex.append_attribute("name") = type.xmlName;
        if (type.kind == TypeKind::Array && m_encoded) {
            // A SOAP-encoded array: a restriction of soapenc:Array naming its item type.
            m_definitions.append_attribute("xmlns:soapenc") = encodingNamespace;
            pugi::xml_node restriction = complex.append_child("xs:complexContent").append_child("xs:restriction");
            restriction.append_attribute("base") = "soapenc:Array";
            pugi::xml_node attribute = restriction.append_child("xs:attribute");
            attribute.append_attribute("ref") = "soapenc:arrayType";
            const std::string itemType = arrayMember->type ? reference(type.ns, *arrayMember->type)
                                                           : "xs:" + std::string(xmlTypeName(arrayMember->itemKind));
            attribute.append_attribute("wsdl:arrayType") = (itemType + "[]").c_str();
            return;
        }
        pugi::xml_node sequence = complex.append_child("xs:sequence");
        if (type.kind == TypeKind::Array) {
            pugi::xml_node item = sequence.append_child("xs:element");
            item.append_attribute("minOccurs") = "0";
            item.append_attribute("maxOccurs") = "unbounded";
            item.append_attribute("name") = arrayMember->itemName;
            if (arrayMember->itemKind == Kind::Object)
                item.append_attribute("nillable") = "true";
            const std::string itemType = arrayMember->type ? reference(type.ns, *arrayMember->type)
                                                           : "xs:" + std::string(xmlTypeName(arrayMember->itemKind));
            item.append_attribute("type") = itemType.c_str();
            return;
        }
        if (type.membersUnknown() && type.memberCount == 0) {
            pugi::xml_node any = sequence.append_child("xs:any");
            any.append_attribute("minOccurs") = "0";
            any.append_attribute("maxOccurs") = "unbounded";
            any.append_attribute("processContents") = "skip";
            return;
        }
        for (std::uint16_t i = 0; i < type.memberCount; ++i)
            element(sequence, type.ns, type.members[i]);
    }

    pugi::xml_node m_definitions;
    pugi::xml_node m_types;
    const InterfaceInfo& m_interface;
    std::map<std::string, pugi::xml_node> m_schemas;
    std::map<std::string, std::string> m_prefixes;
    std::map<std::string, std::set<std::string>> m_references;
    std::set<const TypeInfo*> m_defined;
    bool m_encoded = false;
};

pugi::xml_node wrapperElement(pugi::xml_node schema, const std::string& name)
{
    pugi::xml_node e = schema.append_child("xs:element");
    e.append_attribute("name") = name.c_str();
    return e.append_child("xs:complexType").append_child("xs:sequence");
}

void messagePart(pugi::xml_node definitions, const std::string& message, const std::string& element)
{
    pugi::xml_node m = definitions.append_child("wsdl:message");
    m.append_attribute("name") = message.c_str();
    pugi::xml_node part = m.append_child("wsdl:part");
    part.append_attribute("name") = "parameters";
    part.append_attribute("element") = ("tns:" + element).c_str();
}

// Remote-procedure messages: one part per parameter (in-out and out parameters in the
// response too), typed by schema type rather than by element.
void rpcMessages(pugi::xml_node definitions, SchemaWriter& schemas, const InterfaceInfo& interface,
                 const OperationInfo& operation, const std::string& prefix)
{
    pugi::xml_node input = definitions.append_child("wsdl:message");
    input.append_attribute("name") = (prefix + operation.externalName + "_InputMessage").c_str();
    pugi::xml_node output = definitions.append_child("wsdl:message");
    output.append_attribute("name") = (prefix + operation.externalName + "_OutputMessage").c_str();
    const auto part = [&](pugi::xml_node message, const MemberInfo& m) {
        pugi::xml_node p = message.append_child("wsdl:part");
        p.append_attribute("name") = m.name;
        p.append_attribute("type") = schemas.typeRef(interface.ns, m).c_str();
    };
    if (operation.hasResult())
        part(output, operation.result);
    for (std::uint16_t p = 0; p < operation.paramCount; ++p) {
        const MemberInfo& m = operation.params[p];
        if (m.direction != Direction::Out)
            part(input, m);
        if (m.direction != Direction::In)
            part(output, m);
    }
}

void soapBody(pugi::xml_node parent, const InterfaceInfo& interface)
{
    pugi::xml_node body = parent.append_child("soap:body");
    if (interface.use == Use::Literal) {
        body.append_attribute("use") = "literal";
        return;
    }
    body.append_attribute("use") = "encoded";
    body.append_attribute("namespace") = interface.ns;
    body.append_attribute("encodingStyle") = encodingNamespace;
}

}  // namespace

std::string writeWsdl(const InterfaceInfo& interface, const std::string& endpoint)
{
    pugi::xml_document document;
    pugi::xml_node definitions = document.append_child("wsdl:definitions");
    definitions.append_attribute("xmlns:wsdl") = "http://schemas.xmlsoap.org/wsdl/";
    definitions.append_attribute("xmlns:soap") = "http://schemas.xmlsoap.org/wsdl/soap/";
    definitions.append_attribute("xmlns:xs") = schemaNamespace;
    definitions.append_attribute("xmlns:tns") = interface.ns;
    definitions.append_attribute("name") = interface.name;
    definitions.append_attribute("targetNamespace") = interface.ns;

    pugi::xml_node types = definitions.append_child("wsdl:types");
    SchemaWriter schemas(definitions, types, interface);
    const std::string prefix = std::string(interface.name) + "_";
    const bool rpc = interface.style == MessageStyle::Rpc;
    if (rpc) {
        if (interface.use == Use::Encoded)
            schemas.setEncoded();
        for (std::uint16_t i = 0; i < interface.operationCount; ++i)
            rpcMessages(definitions, schemas, interface, interface.operations[i], prefix);
    } else {
        pugi::xml_node serviceSchema = schemas.schema(interface.ns);
        for (std::uint16_t i = 0; i < interface.operationCount; ++i) {
            const OperationInfo& operation = interface.operations[i];
            pugi::xml_node request = wrapperElement(serviceSchema, operation.externalName);
            for (std::uint16_t p = 0; p < operation.paramCount; ++p)
                schemas.element(request, interface.ns, operation.params[p]);
            pugi::xml_node response = wrapperElement(serviceSchema, std::string(operation.externalName) + "Response");
            if (operation.hasResult())
                schemas.element(response, interface.ns, operation.result, true);
        }
        for (std::uint16_t i = 0; i < interface.operationCount; ++i) {
            const OperationInfo& operation = interface.operations[i];
            messagePart(definitions, prefix + operation.externalName + "_InputMessage", operation.externalName);
            messagePart(definitions, prefix + operation.externalName + "_OutputMessage",
                        std::string(operation.externalName) + "Response");
        }
    }
    schemas.writeImports();
    pugi::xml_node portType = definitions.append_child("wsdl:portType");
    portType.append_attribute("name") = interface.name;
    for (std::uint16_t i = 0; i < interface.operationCount; ++i) {
        const OperationInfo& operation = interface.operations[i];
        pugi::xml_node o = portType.append_child("wsdl:operation");
        o.append_attribute("name") = operation.externalName;
        o.append_child("wsdl:input").append_attribute("message") =
            ("tns:" + prefix + operation.externalName + "_InputMessage").c_str();
        o.append_child("wsdl:output").append_attribute("message") =
            ("tns:" + prefix + operation.externalName + "_OutputMessage").c_str();
    }
    const std::string bindingName = std::string(interface.name) + "Binding";
    pugi::xml_node binding = definitions.append_child("wsdl:binding");
    binding.append_attribute("name") = bindingName.c_str();
    binding.append_attribute("type") = (std::string("tns:") + interface.name).c_str();
    pugi::xml_node soapBinding = binding.append_child("soap:binding");
    soapBinding.append_attribute("transport") = "http://schemas.xmlsoap.org/soap/http";
    soapBinding.append_attribute("style") = rpc ? "rpc" : "document";
    for (std::uint16_t i = 0; i < interface.operationCount; ++i) {
        const OperationInfo& operation = interface.operations[i];
        pugi::xml_node o = binding.append_child("wsdl:operation");
        o.append_attribute("name") = operation.externalName;
        pugi::xml_node soapOperation = o.append_child("soap:operation");
        soapOperation.append_attribute("soapAction") = soapAction(interface, operation).c_str();
        soapOperation.append_attribute("style") = rpc ? "rpc" : "document";
        soapBody(o.append_child("wsdl:input"), interface);
        soapBody(o.append_child("wsdl:output"), interface);
    }
    pugi::xml_node service = definitions.append_child("wsdl:service");
    service.append_attribute("name") = (std::string(interface.name) + "Service").c_str();
    pugi::xml_node port = service.append_child("wsdl:port");
    port.append_attribute("name") = (std::string(interface.name) + "Port").c_str();
    port.append_attribute("binding") = ("tns:" + bindingName).c_str();
    port.append_child("soap:address").append_attribute("location") = endpoint.c_str();

    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace zorva::soap
