// readResponse: a SOAP 1.1 response read under its input limits into the result and out values, or its fault thrown.

#include "soap/Envelope.h"

#include "FieldVisit.h"
#include "TypeShapes.h"

#include <pugixml.hpp>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zorva::soap {

namespace {

using detail::arrayNamespace;
using detail::declaringChain;
using detail::inlineArray;
using detail::IsUniquePtr;
using detail::parseLexical;
using detail::visitField;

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

pugi::xml_node firstElement(pugi::xml_node parent)
{
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element)
            return child;
    return {};
}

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

// Parsed nodes and attributes cost about this much each (the parser's node and attribute
// records, page overhead and the text kept of an unknown element included).
constexpr std::size_t kElementBytes = 128;
constexpr std::size_t kAttributeBytes = 48;

// Counts the elements and attributes of the text without parsing it, so that a response
// of millions of tiny elements is refused before its tree is built. Comments, CDATA
// sections and processing instructions are skipped; the count is an upper bound.
void checkBudget(std::string_view xml, const ReadLimits& limits)
{
    std::size_t elements = 0;
    std::size_t attributes = 0;
    const auto skipPast = [&](std::size_t from, std::string_view end) {
        const std::size_t at = xml.find(end, from);
        return at == std::string_view::npos ? xml.size() : at + end.size();
    };
    for (std::size_t i = xml.find('<'); i < xml.size(); i = xml.find('<', i)) {
        const std::string_view rest = xml.substr(i);
        if (rest.starts_with("<!--")) {
            i = skipPast(i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            i = skipPast(i + 2, "?>");
        } else if (rest.starts_with("</") || rest.starts_with("<!")) {
            ++i;
        } else {
            if (++elements > limits.maxElements)
                throw SoapError("response holds more than " + std::to_string(limits.maxElements) + " elements");
            char quote = 0;
            for (++i; i < xml.size() && (quote || xml[i] != '>'); ++i) {
                if (quote)
                    quote = xml[i] == quote ? 0 : quote;
                else if (xml[i] == '"' || xml[i] == '\'')
                    quote = xml[i];
                else if (xml[i] == '=')
                    ++attributes;
            }
        }
    }
    const std::size_t estimate = 2 * xml.size() + elements * kElementBytes + attributes * kAttributeBytes;
    if (estimate > limits.maxMemoryBytes)
        throw SoapError("response of " + std::to_string(elements) + " elements would take about " +
                        std::to_string(estimate) + " bytes to read, more than the limit of " +
                        std::to_string(limits.maxMemoryBytes));
}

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

}  // namespace

Field readResponse(const InterfaceInfo& interface, const OperationInfo& operation, std::string_view xml,
                   const ReadLimits& limits, Arguments* returned)
{
    if (xml.size() > limits.maxBytes)
        throw SoapError("response of " + std::to_string(xml.size()) + " bytes is larger than the limit of " +
                        std::to_string(limits.maxBytes));
    checkBudget(xml, limits);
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
