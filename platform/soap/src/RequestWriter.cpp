// writeRequest: a SOAP 1.1 request built from an operation's arguments, literal or encoded.

#include "soap/Envelope.h"

#include "FieldVisit.h"
#include "TypeShapes.h"

#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace zorva::soap {

namespace {

using detail::arrayNamespace;
using detail::declaringChain;
using detail::encodingNamespace;
using detail::inlineArray;
using detail::IsOptional;
using detail::IsUniquePtr;
using detail::lexical;
using detail::schemaNamespace;
using detail::visitField;

bool isA(const TypeInfo& actual, const TypeInfo& declared)
{
    for (const TypeInfo* t = &actual; t; t = t->base)
        if (t == &declared)
            return true;
    return false;
}

// A character XML 1.0 can carry: tab, line feed, carriage return and the rest of the
// plane-wide ranges without surrogates, U+FFFE and U+FFFF.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

std::string codePoint(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// Refuses a text that is not UTF-8 or holds a character XML 1.0 cannot carry, rather than
// writing an ill-formed reference or cutting it at a NUL.
void checkXmlText(std::string_view text, const std::string& path)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80             ? 1
                           : (byte & 0xE0) == 0xC0 ? 2
                           : (byte & 0xF0) == 0xE0 ? 3
                           : (byte & 0xF8) == 0xF0 ? 4
                                                   : 0;
        char32_t c = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms and encoded surrogates are not UTF-8.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || c < smallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            throw SoapError(path + ": the text is not valid UTF-8 (at byte " + std::to_string(i) + ")");
        if (!isXmlChar(c))
            throw SoapError(path + ": the text holds " + codePoint(c) + ", a character XML 1.0 cannot carry");
        i += static_cast<std::size_t>(length);
    }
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
                scalar(e, m.kind, m.type, lexical(m.kind, *value, m.type), path);
            } else {
                static_assert(IsOptional<T>::value);
                if (!value)
                    return empty(e, m, path);
                if constexpr (std::is_same_v<typename T::value_type, std::string>) {
                    if (m.kind == Kind::XmlDocument)
                        document(e, *value, path);
                    else
                        scalar(e, m.kind, m.type, lexical(m.kind, *value, m.type), path);
                } else if constexpr (std::is_arithmetic_v<typename T::value_type>) {
                    scalar(e, m.kind, m.type, lexical(m.kind, *value, m.type), path);
                } else {
                    arrayType(e, m, value->size());
                    std::size_t i = 0;
                    for (const typename T::value_type::value_type& item : *value)
                        scalar(arrayItem(e, m), m.itemKind, m.type, lexical(m.itemKind, item, m.type),
                               path + "[" + std::to_string(i++) + "]");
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
                else if (m.required())
                    throw SoapError(where + "." + m.name + " may not be absent");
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
        scalar(e, m.kind, m.type, zeroValue(m.kind, path), path);
    }

    void scalar(pugi::xml_node e, Kind kind, const TypeInfo* type, const std::string& text, const std::string& path)
    {
        checkXmlText(text, path);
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
        checkXmlText(xml, path);
        pugi::xml_document parsed;
        if (!parsed.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
            throw SoapError(path + ": the value is not an XML document");
        checkDocumentText(parsed, path);
        for (pugi::xml_node child : parsed.children())
            if (child.type() == pugi::node_element)
                e.append_copy(child);
    }

    // Character references the document held (&#1;) are decoded by now: each text and
    // attribute value is checked again (walked without recursion, however deep).
    static void checkDocumentText(pugi::xml_document& document, const std::string& path)
    {
        struct Walker : pugi::xml_tree_walker {
            const std::string& path;
            explicit Walker(const std::string& p) : path(p) {}
            bool for_each(pugi::xml_node& node) override
            {
                checkXmlText(node.value(), path);
                for (pugi::xml_attribute a : node.attributes())
                    checkXmlText(a.value(), path);
                return true;
            }
        } walker(path);
        document.traverse(walker);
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

// Every parameter that may not be absent and is, named in one message.
void refuseAbsentRequired(Arguments& arguments)
{
    std::string absent;
    for (Field& field : arguments.fields())
        if (field.info().required() && field.info().direction != Direction::Out && !*field.ref().specified)
            absent += (absent.empty() ? "" : ", ") + std::string(arguments.operation().name) + "." + field.info().name;
    if (!absent.empty())
        throw SoapError(absent + (absent.find(", ") == std::string::npos ? " may" : " may each") + " not be absent");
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
    refuseAbsentRequired(arguments);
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

}  // namespace zorva::soap
