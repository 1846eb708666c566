#include "soap/Envelope.h"

#include "FieldVisit.h"

#include <pugixml.hpp>

#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace zorva::soap {

namespace {

using detail::IsOptional;
using detail::IsUniquePtr;
using detail::lexical;
using detail::parseLexical;
using detail::visitField;

// The declaring types of a type, outermost base first.
std::vector<const TypeInfo*> declaringChain(const TypeInfo& type)
{
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t; t = t->base)
        chain.insert(chain.begin(), t);
    return chain;
}

bool isA(const TypeInfo& actual, const TypeInfo& declared)
{
    for (const TypeInfo* t = &actual; t; t = t->base)
        if (t == &declared)
            return true;
    return false;
}

const char* arrayNamespace(const MemberInfo& member)
{
    return member.arrayType ? member.arrayType->ns : "";
}

constexpr const char* encodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";
constexpr const char* schemaNamespace = "http://www.w3.org/2001/XMLSchema";

// An unbounded array of objects in a literal message: its items repeat the member's element.
bool inlineArray(const MemberInfo& m)
{
    return (m.flags & Unbounded) && m.kind == Kind::Array && m.itemKind == Kind::Object;
}

// The text a member without a value is sent as when it is always written and not nillable.
std::string zeroValue(Kind kind, const std::string& path)
{
    switch (kind) {
    case Kind::String:
    case Kind::AnyType:
    case Kind::StreamBody:
    case Kind::Variant:
    case Kind::XmlDocument:
        return "";
    case Kind::Int:
    case Kind::Long:
    case Kind::Short:
    case Kind::UnsignedByte:
    case Kind::Double:
    case Kind::Decimal:
        return "0";
    case Kind::Boolean:
        return "false";
    default:
        break;
    }
    throw SoapError(path + " has no value and may not be nil");
}

class Writer {
public:
    Writer(pugi::xml_node root, bool encoded) : m_root(root), m_encoded(encoded)
    {
        if (encoded) {
            prefix(schemaNamespace);
            prefix(instanceNamespace);
            prefix(encodingNamespace);
        }
    }

    pugi::xml_node element(pugi::xml_node parent, const char* ns, const char* name)
    {
        return parent.append_child((prefix(ns) + ":" + name).c_str());
    }

    // Encoded accessors and unqualified members carry no namespace.
    pugi::xml_node memberElement(pugi::xml_node parent, const MemberInfo& m, const char* ns)
    {
        if (m_encoded || m.unqualified())
            return parent.append_child(m.name);
        return element(parent, ns, m.name);
    }

    void member(pugi::xml_node parent, const MemberInfo& m, void* field, const char* ns, const std::string& where)
    {
        const std::string path = where + "." + m.name;
        if (inlineArray(m)) {
            // Each item is an element named after the member, with no wrapper around them.
            auto& items = *static_cast<ObjectArraySlot*>(field);
            if (items.isNil())
                return nil(memberElement(parent, m, ns), m, path);
            for (std::size_t i = 0; i < items.size(); ++i) {
                pugi::xml_node item = memberElement(parent, m, ns);
                if (items.at(i))
                    object(item, *items.at(i), *m.type, path + "[" + std::to_string(i) + "]");
                else
                    nil(item, m, path);
            }
            return;
        }
        pugi::xml_node e = memberElement(parent, m, ns);
        visitField(m, field, [&](auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, ObjectSlot>) {
                if (!value.get())
                    return nil(e, m, path);
                typed(e, *m.type);
                object(e, *value.get(), *m.type, path);
            } else if constexpr (std::is_same_v<T, ObjectArraySlot>) {
                if (value.isNil())
                    return nil(e, m, path);
                arrayType(e, m, value.size());
                for (std::size_t i = 0; i < value.size(); ++i) {
                    pugi::xml_node item = arrayItem(e, m);
                    const std::string itemPath = path + "[" + std::to_string(i) + "]";
                    if (value.at(i)) {
                        typed(item, *m.type);
                        object(item, *value.at(i), *m.type, itemPath);
                    } else {
                        item.append_attribute((prefix(instanceNamespace) + ":nil").c_str()) = "true";
                    }
                }
            } else if constexpr (IsUniquePtr<T>::value) {
                if (!value)
                    return empty(e, m, path);
                scalar(e, m.kind, m.type, lexical(m.kind, *value, m.type));
            } else {
                static_assert(IsOptional<T>::value);
                if (!value)
                    return empty(e, m, path);
                if constexpr (std::is_same_v<typename T::value_type, std::string>) {
                    if (m.kind == Kind::XmlDocument)
                        document(e, *value, path);
                    else
                        scalar(e, m.kind, m.type, lexical(m.kind, *value, m.type));
                } else if constexpr (std::is_arithmetic_v<typename T::value_type>) {
                    scalar(e, m.kind, m.type, lexical(m.kind, *value, m.type));
                } else {
                    arrayType(e, m, value->size());
                    for (const typename T::value_type::value_type& item : *value)
                        scalar(arrayItem(e, m), m.itemKind, m.type, lexical(m.itemKind, item, m.type));
                }
            }
        });
    }

    void object(pugi::xml_node e, Remotable& object, const TypeInfo& declared, const std::string& where)
    {
        if (!isA(object.typeInfo(), declared))
            throw SoapError(where + ": an object of type " + object.typeInfo().xmlName + " (" + object.typeInfo().ns +
                            ") where " + declared.xmlName + " (" + declared.ns + ") is declared");
        for (const TypeInfo* t : declaringChain(declared)) {
            for (std::uint16_t i = 0; i < t->memberCount; ++i) {
                const MemberInfo& m = t->members[i];
                const FieldRef ref = m.access(object);
                if (m.alwaysWritten() || (ref.specified && *ref.specified))
                    member(e, m, ref.field, t->ns, where);
            }
        }
    }

private:
    void nil(pugi::xml_node e, const MemberInfo& m, const std::string& path)
    {
        if (!m.nillable())
            throw SoapError(path + " has no value and may not be nil");
        e.append_attribute((prefix(instanceNamespace) + ":nil").c_str()) = "true";
    }

    // A scalar without a value: nil where allowed, else an always-written member's zero.
    void empty(pugi::xml_node e, const MemberInfo& m, const std::string& path)
    {
        if (m.nillable() || !m.alwaysWritten())
            return nil(e, m, path);
        scalar(e, m.kind, m.type, zeroValue(m.kind, path));
    }

    void scalar(pugi::xml_node e, Kind kind, const TypeInfo* type, const std::string& text)
    {
        if (m_encoded)
            e.append_attribute((prefix(instanceNamespace) + ":type").c_str()) = scalarType(kind, type).c_str();
        e.text().set(text.c_str());
    }

    std::string scalarType(Kind kind, const TypeInfo* type)
    {
        if (kind == Kind::Enumeration)
            return prefix(type->ns) + ":" + type->xmlName;
        // A variant is sent as the text it holds.
        return prefix(schemaNamespace) + ":" + std::string(kind == Kind::Variant ? "string" : xmlTypeName(kind));
    }

    void typed(pugi::xml_node e, const TypeInfo& type)
    {
        if (m_encoded)
            e.append_attribute((prefix(instanceNamespace) + ":type").c_str()) =
                (prefix(type.ns) + ":" + type.xmlName).c_str();
    }

    void arrayType(pugi::xml_node e, const MemberInfo& m, std::size_t size)
    {
        if (!m_encoded)
            return;
        const std::string item =
            m.itemKind == Kind::Object ? prefix(m.type->ns) + ":" + m.type->xmlName : scalarType(m.itemKind, m.type);
        e.append_attribute((prefix(instanceNamespace) + ":type").c_str()) =
            (prefix(encodingNamespace) + ":Array").c_str();
        e.append_attribute((prefix(encodingNamespace) + ":arrayType").c_str()) =
            (item + "[" + std::to_string(size) + "]").c_str();
    }

    pugi::xml_node arrayItem(pugi::xml_node e, const MemberInfo& m)
    {
        // Encoded array items are positional; their element name carries no meaning.
        if (m_encoded)
            return e.append_child("item");
        if (m.unqualified())
            return e.append_child(m.itemName);
        return element(e, arrayNamespace(m), m.itemName);
    }

    void document(pugi::xml_node e, const std::string& xml, const std::string& path)
    {
        pugi::xml_document parsed;
        if (!parsed.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
            throw SoapError(path + ": the value is not an XML document");
        for (pugi::xml_node child : parsed.children())
            if (child.type() == pugi::node_element)
                e.append_copy(child);
    }

    // One prefix per namespace, all declared on the envelope.
    std::string prefix(const std::string& ns)
    {
        auto found = m_prefixes.find(ns);
        if (found != m_prefixes.end())
            return found->second;
        const std::string name = ns == instanceNamespace   ? "xsi"
                                 : ns == schemaNamespace   ? "xsd"
                                 : ns == encodingNamespace ? "soapenc"
                                                           : "ns" + std::to_string(++m_numbered);
        m_root.append_attribute(("xmlns:" + name).c_str()) = ns.c_str();
        return m_prefixes.emplace(ns, name).first->second;
    }

    pugi::xml_node m_root;
    bool m_encoded;
    std::map<std::string, std::string> m_prefixes;
    int m_numbered = 0;
};

struct QName {
    std::string ns;
    std::string local;
};

std::string namespaceOf(pugi::xml_node node, const std::string& prefix)
{
    const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    for (; node; node = node.parent())
        if (pugi::xml_attribute a = node.attribute(attribute.c_str()))
            return a.value();
    return prefix == "xml" ? "http://www.w3.org/XML/1998/namespace" : "";
}

QName qnameOf(pugi::xml_node node, std::string_view name)
{
    const auto colon = name.find(':');
    if (colon == std::string_view::npos)
        return {namespaceOf(node, ""), std::string(name)};
    return {namespaceOf(node, std::string(name.substr(0, colon))), std::string(name.substr(colon + 1))};
}

QName qnameOf(pugi::xml_node element)
{
    return qnameOf(element, element.name());
}

bool isNil(pugi::xml_node element)
{
    for (pugi::xml_attribute a : element.attributes()) {
        const std::string_view name = a.name();
        const auto colon = name.find(':');
        if (colon != std::string_view::npos && name.substr(colon + 1) == "nil" &&
            namespaceOf(element, std::string(name.substr(0, colon))) == instanceNamespace)
            return std::string_view(a.value()) == "true" || std::string_view(a.value()) == "1";
    }
    return false;
}

std::string textOf(pugi::xml_node element, const std::string& where)
{
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            throw SoapError(where + ": element content where a simple value is declared");
    }
    return text;
}

std::string rawXml(pugi::xml_node node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

pugi::xml_node firstElement(pugi::xml_node parent);

// Multi-reference values point elsewhere in the body; this reader takes values in place only.
void refuseReference(pugi::xml_node e, const std::string& path)
{
    if (e.attribute("href"))
        throw SoapError(path + ": multi-reference values (href) are not supported");
}

// The element content of e as a document of its own: each child keeps the namespace
// declarations in scope around it, so that its prefixes still mean what they meant.
std::string childrenXml(pugi::xml_node e)
{
    std::string xml;
    for (pugi::xml_node child : e.children()) {
        if (child.type() != pugi::node_element)
            continue;
        pugi::xml_document document;
        pugi::xml_node copy = document.append_copy(child);
        for (pugi::xml_node scope = e; scope && scope.type() == pugi::node_element; scope = scope.parent())
            for (pugi::xml_attribute a : scope.attributes()) {
                const std::string_view name = a.name();
                if ((name == "xmlns" || name.starts_with("xmlns:")) && !copy.attribute(a.name()))
                    copy.append_attribute(a.name()) = a.value();
            }
        xml += rawXml(copy);
    }
    return xml;
}

class Reader {
public:
    explicit Reader(bool encoded) : m_encoded(encoded) {}

    void member(pugi::xml_node e, const MemberInfo& m, void* field, const std::string& path)
    {
        refuseReference(e, path);
        const bool nil = isNil(e);
        visitField(m, field, [&](auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, ObjectSlot>) {
                if (nil)
                    return value.reset();
                std::unique_ptr<Remotable> created(m.type->create());
                object(e, *created, *m.type, path);
                value.reset(std::move(created));
            } else if constexpr (std::is_same_v<T, ObjectArraySlot>) {
                if (nil)
                    return value.setNil();
                value.setEmpty();
                std::size_t i = 0;
                for (pugi::xml_node item : items(e, m, path)) {
                    const std::string itemPath = path + "[" + std::to_string(i++) + "]";
                    refuseReference(item, itemPath);
                    if (isNil(item)) {
                        value.append(nullptr);
                        continue;
                    }
                    std::unique_ptr<Remotable> created(m.type->create());
                    object(item, *created, *m.type, itemPath);
                    value.append(std::move(created));
                }
            } else if constexpr (IsUniquePtr<T>::value) {
                if (nil)
                    return value.reset();
                auto parsed = std::make_unique<typename T::element_type>();
                parseLexical(m.kind, textOf(e, path), m.type, path, *parsed);
                value = std::move(parsed);
            } else {
                if (nil)
                    return value.reset();
                using V = typename T::value_type;
                if constexpr (std::is_same_v<V, std::string> || std::is_arithmetic_v<V>) {
                    V parsed{};
                    if constexpr (std::is_same_v<V, std::string>) {
                        // A variant holding a structure or an array is kept as its XML:
                        // which shapes the services send in one is not known.
                        if (m.kind == Kind::XmlDocument || (m.kind == Kind::Variant && firstElement(e))) {
                            value = childrenXml(e);
                            return;
                        }
                    }
                    parseLexical(m.kind, textOf(e, path), m.type, path, parsed);
                    value = std::move(parsed);
                } else {
                    V list;
                    std::size_t i = 0;
                    for (pugi::xml_node item : items(e, m, path)) {
                        const std::string itemPath = path + "[" + std::to_string(i++) + "]";
                        typename V::value_type parsed{};
                        parseLexical(m.itemKind, textOf(item, itemPath), m.type, itemPath, parsed);
                        list.push_back(std::move(parsed));
                    }
                    value = std::move(list);
                }
            }
        });
    }

    void object(pugi::xml_node e, Remotable& object, const TypeInfo& type, const std::string& where)
    {
        const auto chain = declaringChain(type);
        for (pugi::xml_node child : e.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const QName name = qnameOf(child);
            const MemberInfo* found = nullptr;
            for (const TypeInfo* t : chain)
                for (std::uint16_t i = 0; i < t->memberCount && !found; ++i)
                    if (name.local == t->members[i].name && namespaceMatches(name.ns, t->members[i], t->ns))
                        found = &t->members[i];
            if (!found) {
                // Kept, never dropped: a type whose members are unknown is read this way,
                // and a newer service may add members to a known one.
                object.unknownElements.push_back(rawXml(child));
                continue;
            }
            const FieldRef ref = found->access(object);
            if (inlineArray(*found) && !m_encoded)
                inlineItem(child, *found, ref, where + "." + found->name);
            else
                member(child, *found, ref.field, where + "." + found->name);
            if (ref.specified)
                *ref.specified = true;
        }
    }

    // One more item of an unbounded array: the first one read replaces what the array held.
    void inlineItem(pugi::xml_node e, const MemberInfo& m, FieldRef ref, const std::string& path)
    {
        auto& items = *static_cast<ObjectArraySlot*>(ref.field);
        if ((ref.specified && !*ref.specified) || items.isNil())
            items.setEmpty();
        const std::string itemPath = path + "[" + std::to_string(items.size()) + "]";
        refuseReference(e, itemPath);
        if (isNil(e))
            return items.append(nullptr);
        std::unique_ptr<Remotable> created(m.type->create());
        object(e, *created, *m.type, itemPath);
        items.append(std::move(created));
    }

    // Encoded accessors are unqualified, though some services qualify them.
    bool namespaceMatches(const std::string& found, const MemberInfo& m, const char* ns) const
    {
        if (m_encoded)
            return found.empty() || found == ns;
        return found == (m.unqualified() ? "" : ns);
    }

private:
    std::vector<pugi::xml_node> items(pugi::xml_node e, const MemberInfo& m, const std::string& path)
    {
        std::vector<pugi::xml_node> found;
        for (pugi::xml_node child : e.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (m_encoded) {
                found.push_back(child);
                continue;
            }
            const QName name = qnameOf(child);
            const char* itemNs = m.unqualified() ? "" : arrayNamespace(m);
            if (name.local != m.itemName || name.ns != itemNs)
                throw SoapError(path + ": item element {" + name.ns + "}" + name.local + " where {" + itemNs + "}" +
                                m.itemName + " is declared");
            found.push_back(child);
        }
        return found;
    }

    bool m_encoded;
};

void checkDepth(const pugi::xml_document& document, int maxDepth)
{
    std::vector<std::pair<pugi::xml_node, int>> pending{{document.document_element(), 1}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > maxDepth)
            throw SoapError("response nests elements deeper than " + std::to_string(maxDepth) + " levels");
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element)
                pending.emplace_back(child, depth + 1);
    }
}

pugi::xml_node childElement(pugi::xml_node parent, const char* ns, const char* local)
{
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const QName name = qnameOf(child);
        if (name.local == local && name.ns == ns)
            return child;
    }
    return {};
}

pugi::xml_node firstElement(pugi::xml_node parent)
{
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element)
            return child;
    return {};
}

[[noreturn]] void throwFault(pugi::xml_node fault)
{
    std::string code;
    std::string text;
    for (pugi::xml_node child : fault.children()) {
        const std::string_view name = child.name();
        const std::string_view local = name.substr(name.find(':') == std::string_view::npos ? 0 : name.find(':') + 1);
        if (local == "faultcode") {
            const std::string value = textOf(child, "faultcode");
            code = qnameOf(child, value).local;
        } else if (local == "faultstring") {
            text = child.child_value();
        }
    }
    throw SoapFault(code.empty() ? "Server" : code, text);
}

void refuseUnsentBinding(const InterfaceInfo& interface)
{
    if (interface.binding == Binding::HttpGet)
        throw SoapError(std::string("interface ") + interface.name +
                        " is the plain-web HTTP GET form; it is not sent, since a GET request would carry its"
                        " parameters, the password included, in the address. Use the SOAP interface.");
    if (interface.binding != Binding::Soap)
        throw SoapError(std::string("interface ") + interface.name + " is the plain-web " +
                        bindingName(interface.binding) +
                        " form, which this run time does not send. Use the SOAP interface.");
}

}  // namespace

std::string writeRequest(const InterfaceInfo& interface, Arguments& arguments)
{
    refuseUnsentBinding(interface);
    const bool encoded = interface.use == Use::Encoded;
    pugi::xml_document document;
    pugi::xml_node envelope = document.append_child("soap:Envelope");
    envelope.append_attribute("xmlns:soap") = envelopeNamespace;
    Writer writer(envelope, encoded);
    pugi::xml_node body = envelope.append_child("soap:Body");
    const OperationInfo& operation = arguments.operation();
    pugi::xml_node wrapper = writer.element(body, interface.ns, operation.externalName);
    if (encoded)
        wrapper.append_attribute("soap:encodingStyle") = encodingNamespace;
    for (Field& field : arguments.fields()) {
        const FieldRef ref = field.ref();
        if (*ref.specified && field.info().direction != Direction::Out)
            writer.member(wrapper, field.info(), ref.field, interface.ns, operation.name);
    }
    std::ostringstream out;
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

Field readResponse(const InterfaceInfo& interface, const OperationInfo& operation, std::string_view xml,
                   const ReadLimits& limits, Arguments* returned)
{
    if (xml.size() > limits.maxBytes)
        throw SoapError("response of " + std::to_string(xml.size()) + " bytes is larger than the limit of " +
                        std::to_string(limits.maxBytes));
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed)
        throw SoapError(std::string("response is not XML: ") + parsed.description() + " at byte " +
                        std::to_string(parsed.offset));
    for (pugi::xml_node node : document.children())
        if (node.type() == pugi::node_doctype)
            throw SoapError("response carries a DOCTYPE; document type declarations are refused");
    checkDepth(document, limits.maxDepth);

    const pugi::xml_node envelope = document.document_element();
    const QName envelopeName = qnameOf(envelope);
    if (envelopeName.local != "Envelope" || envelopeName.ns != envelopeNamespace)
        throw SoapError("response is not a SOAP 1.1 envelope (root element {" + envelopeName.ns + "}" +
                        envelopeName.local + ")");
    const pugi::xml_node body = childElement(envelope, envelopeNamespace, "Body");
    if (!body)
        throw SoapError("response envelope has no Body");
    const pugi::xml_node content = firstElement(body);
    if (content && qnameOf(content).ns == envelopeNamespace && qnameOf(content).local == "Fault")
        throwFault(content);
    Field result(operation.result);
    // An operation without a result may answer with an empty body.
    if (!content && !operation.hasResult())
        return result;
    const std::string wrapperName = std::string(operation.externalName) + "Response";
    if (!content || qnameOf(content).local != wrapperName || qnameOf(content).ns != interface.ns)
        throw SoapError("response of " + std::string(operation.name) + " has no element {" + interface.ns + "}" +
                        wrapperName);
    const bool encoded = interface.use == Use::Encoded;
    Reader reader(encoded);
    std::set<std::string> returnedNames;
    if (returned) {
        for (Field& field : returned->fields()) {
            if (field.info().direction == Direction::In)
                continue;
            returnedNames.insert(field.info().name);
            // Out values are read by name; encoded accessors are unqualified.
            for (pugi::xml_node child : content.children()) {
                if (child.type() != pugi::node_element || qnameOf(child).local != field.info().name)
                    continue;
                const FieldRef ref = field.ref();
                reader.member(child, field.info(), ref.field, field.info().name);
                *ref.specified = true;
                break;
            }
        }
    }
    if (!operation.hasResult())
        return result;
    pugi::xml_node element;
    const std::string resultNs = operation.result.unqualified() ? "" : interface.ns;
    for (pugi::xml_node child : content.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const QName name = qnameOf(child);
        // In remote-procedure style the result is the first part, whatever its name.
        const bool matches =
            encoded ? !returnedNames.count(name.local) : name.local == operation.returnName && name.ns == resultNs;
        if (matches) {
            element = child;
            break;
        }
    }
    if (element) {
        const FieldRef ref = result.ref();
        reader.member(element, operation.result, ref.field, operation.returnName);
        *ref.specified = true;
    }
    return result;
}

}  // namespace zorva::soap
