#include "soap/Metadata.h"

namespace zorva::soap {

std::string_view xmlTypeName(Kind kind)
{
    switch (kind) {
    case Kind::String:
        return "string";
    case Kind::Int:
        return "int";
    case Kind::Long:
        return "long";
    case Kind::Short:
        return "short";
    case Kind::UnsignedByte:
        return "unsignedByte";
    case Kind::Boolean:
        return "boolean";
    case Kind::Double:
        return "double";
    case Kind::Decimal:
        return "decimal";
    case Kind::DateTime:
        return "dateTime";
    case Kind::AnyType:
        return "anyType";
    case Kind::StreamBody:
        return "base64Binary";
    case Kind::Variant:
        return "anyType";
    case Kind::XmlDocument:
        return "anyType";
    case Kind::Enumeration:
    case Kind::Object:
    case Kind::Array:
        break;
    }
    return {};
}

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Enumeration:
        return "enumeration";
    case Kind::Object:
        return "object";
    case Kind::Array:
        return "array";
    case Kind::Variant:
        return "variant";
    case Kind::XmlDocument:
        return "XML document";
    default:
        return xmlTypeName(kind).data();
    }
}

const char* bindingName(Binding binding)
{
    switch (binding) {
    case Binding::Soap:
        return "soap";
    case Binding::HttpGet:
        return "http-get";
    case Binding::HttpPost:
        return "http-post";
    }
    return "";
}

const OperationInfo* findOperation(const InterfaceInfo& interface, std::string_view name)
{
    for (std::uint16_t i = 0; i < interface.operationCount; ++i)
        if (name == interface.operations[i].name)
            return &interface.operations[i];
    return nullptr;
}

std::string soapAction(const InterfaceInfo& interface, const OperationInfo& operation)
{
    static constexpr std::string_view placeholder = "%operationName%";
    std::string action = interface.soapActionPattern;
    if (const auto at = action.find(placeholder); at != std::string::npos)
        action.replace(at, placeholder.size(), operation.externalName);
    return action;
}

}  // namespace zorva::soap
