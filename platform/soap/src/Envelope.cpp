#include "soap/Envelope.h"

#include "FieldVisit.h"

#include <pugixml.hpp>

#include <map>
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

class Writer {
public:
    explicit Writer(pugi::xml_node root) : m_root(root) {}

    pugi::xml_node element(pugi::xml_node parent, const char* ns, const char* name)
    {
        return parent.append_child((prefix(ns) + ":" + name).c_str());
    }

    void member(pugi::xml_node parent, const MemberInfo& m, void* field, const char* ns, const std::string& where)
    {
        pugi::xml_node e = element(parent, ns, m.name);
        const std::string path = where + "." + m.name;
        visitField(m, field, [&](auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, ObjectSlot>) {
                if (!value.get())
                    return nil(e, m, path);
                object(e, *value.get(), *m.type, path);
            } else if constexpr (std::is_same_v<T, ObjectArraySlot>) {
                if (value.isNil())
                    return nil(e, m, path);
                for (std::size_t i = 0; i < value.size(); ++i) {
                    pugi::xml_node item = element(e, arrayNamespace(m), m.itemName);
                    const std::string itemPath = path + "[" + std::to_string(i) + "]";
                    if (value.at(i))
                        object(item, *value.at(i), *m.type, itemPath);
                    else
                        item.append_attribute((prefix(instanceNamespace) + ":nil").c_str()) = "true";
                }
            } else if constexpr (IsUniquePtr<T>::value) {
                if (!value)
                    return nil(e, m, path);
                e.text().set(lexical(m.kind, *value, m.type).c_str());
            } else {
                static_assert(IsOptional<T>::value);
                if (!value)
                    return nil(e, m, path);
                if constexpr (std::is_same_v<typename T::value_type, std::string> || std::is_arithmetic_v<typename T::value_type>) {
                    e.text().set(lexical(m.kind, *value, m.type).c_str());
                } else {
                    for (const typename T::value_type::value_type& item : *value)
                        element(e, arrayNamespace(m), m.itemName).text().set(lexical(m.itemKind, item, m.type).c_str());
                }
            }
        });
    }

    void object(pugi::xml_node e, Remotable& object, const TypeInfo& declared, const std::string& where)
    {
        if (!isA(object.typeInfo(), declared))
            throw SoapError(where + ": an object of type " + object.typeInfo().xmlName + " (" + object.typeInfo().ns
                            + ") where " + declared.xmlName + " (" + declared.ns + ") is declared");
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

    // One prefix per namespace, all declared on the envelope.
    std::string prefix(const std::string& ns)
    {
        auto found = m_prefixes.find(ns);
        if (found != m_prefixes.end())
            return found->second;
        const std::string name = ns == instanceNamespace ? "xsi" : "ns" + std::to_string(++m_numbered);
        m_root.append_attribute(("xmlns:" + name).c_str()) = ns.c_str();
        return m_prefixes.emplace(ns, name).first->second;
    }

    pugi::xml_node m_root;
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
        if (colon != std::string_view::npos && name.substr(colon + 1) == "nil"
            && namespaceOf(element, std::string(name.substr(0, colon))) == instanceNamespace)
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

class Reader {
public:
    void member(pugi::xml_node e, const MemberInfo& m, void* field, const std::string& path)
    {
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
                    if (name.local == t->members[i].name && name.ns == t->ns)
                        found = &t->members[i];
            if (!found) {
                // Kept, never dropped: a type whose members are unknown is read this way,
                // and a newer service may add members to a known one.
                object.unknownElements.push_back(rawXml(child));
                continue;
            }
            const FieldRef ref = found->access(object);
            member(child, *found, ref.field, where + "." + found->name);
            if (ref.specified)
                *ref.specified = true;
        }
    }

private:
    std::vector<pugi::xml_node> items(pugi::xml_node e, const MemberInfo& m, const std::string& path)
    {
        std::vector<pugi::xml_node> found;
        for (pugi::xml_node child : e.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const QName name = qnameOf(child);
            if (name.local != m.itemName || name.ns != arrayNamespace(m))
                throw SoapError(path + ": item element {" + name.ns + "}" + name.local + " where {"
                                + arrayNamespace(m) + "}" + m.itemName + " is declared");
            found.push_back(child);
        }
        return found;
    }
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

} // namespace

std::string writeRequest(const InterfaceInfo& interface, Arguments& arguments)
{
    pugi::xml_document document;
    pugi::xml_node envelope = document.append_child("soap:Envelope");
    envelope.append_attribute("xmlns:soap") = envelopeNamespace;
    Writer writer(envelope);
    pugi::xml_node body = envelope.append_child("soap:Body");
    const OperationInfo& operation = arguments.operation();
    pugi::xml_node wrapper = writer.element(body, interface.ns, operation.externalName);
    for (Field& field : arguments.fields()) {
        const FieldRef ref = field.ref();
        if (*ref.specified)
            writer.member(wrapper, field.info(), ref.field, interface.ns, operation.name);
    }
    std::ostringstream out;
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

Field readResponse(const InterfaceInfo& interface, const OperationInfo& operation, std::string_view xml,
                   const ReadLimits& limits)
{
    if (xml.size() > limits.maxBytes)
        throw SoapError("response of " + std::to_string(xml.size()) + " bytes is larger than the limit of "
                        + std::to_string(limits.maxBytes));
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed)
        throw SoapError(std::string("response is not XML: ") + parsed.description() + " at byte "
                        + std::to_string(parsed.offset));
    for (pugi::xml_node node : document.children())
        if (node.type() == pugi::node_doctype)
            throw SoapError("response carries a DOCTYPE; document type declarations are refused");
    checkDepth(document, limits.maxDepth);

    const pugi::xml_node envelope = document.document_element();
    const QName envelopeName = qnameOf(envelope);
    if (envelopeName.local != "Envelope" || envelopeName.ns != envelopeNamespace)
        throw SoapError("response is not a SOAP 1.1 envelope (root element {" + envelopeName.ns + "}"
                        + envelopeName.local + ")");
    const pugi::xml_node body = childElement(envelope, envelopeNamespace, "Body");
    if (!body)
        throw SoapError("response envelope has no Body");
    const pugi::xml_node content = firstElement(body);
    if (content && qnameOf(content).ns == envelopeNamespace && qnameOf(content).local == "Fault")
        throwFault(content);
    const std::string wrapperName = std::string(operation.externalName) + "Response";
    if (!content || qnameOf(content).local != wrapperName || qnameOf(content).ns != interface.ns)
        throw SoapError("response of " + std::string(operation.name) + " has no element {" + interface.ns + "}"
                        + wrapperName);
    Field result(operation.result);
    if (const pugi::xml_node element = childElement(content, interface.ns, operation.returnName)) {
        const FieldRef ref = result.ref();
        Reader().member(element, operation.result, ref.field, operation.returnName);
        *ref.specified = true;
    }
    return result;
}

} // namespace zorva::soap
