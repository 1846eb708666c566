#pragma once

// Document/literal SOAP 1.1 messages built and read from the registered descriptions.
// Requests: the operation's wrapper element in the target namespace, the parameters in
// order, each data-class member in its declaring type's namespace, in declaration order,
// only when specified (or always, for always-written members); arrays as their item
// elements; nil as xsi:nil="true". Responses are outside input and are read under limits.

#include "soap/Field.h"
#include "soap/Metadata.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zorva::soap {

inline constexpr const char* envelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* instanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

struct ReadLimits {
    std::size_t maxBytes = 16 * 1024 * 1024;  // a larger response is refused unread
    int maxDepth = 64;                        // element nesting, envelope included
    std::size_t maxElements = 250'000;        // elements of the whole response
    // Memory the reading may take, estimated from the text before it is parsed: the text,
    // its parsed tree and the unknown elements kept as text.
    std::size_t maxMemoryBytes = 96 * 1024 * 1024;
};

// Throws SoapError when a specified value cannot be written (nil where the contract does
// not allow it, an object of another type) and for an interface whose binding is not SOAP.
// Encoded interfaces: the wrapper carries soap:encodingStyle, every value its xsi:type,
// arrays are soapenc:Array with soapenc:arrayType, accessors are unqualified.
std::string writeRequest(const InterfaceInfo& interface, Arguments& arguments);

// The result of the operation; not specified when the response carries no result element.
// Throws SoapFault for a SOAP Fault and SoapError for anything else that is wrong: not XML,
// a DOCTYPE (no DTD is ever read, so no entity is expanded), too large, too deep, too many
// elements or too much memory (both refused before the text is parsed), the
// wrong element, a value that does not fit its declared type.
// In-out and out parameters found in the response are read into `returned` (the call's
// arguments) when given.
Field readResponse(const InterfaceInfo& interface, const OperationInfo& operation, std::string_view xml,
                   const ReadLimits& limits = {}, Arguments* returned = nullptr);

}  // namespace zorva::soap
