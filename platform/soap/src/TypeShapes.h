#pragma once

// How remotable types and their members map onto XML, for the request writer, the response
// reader, the WSDL and the JSON forms alike.

#include "soap/Metadata.h"

#include <vector>

namespace zorva::soap::detail {

inline constexpr const char* schemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* encodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";

// The declaring types of a type, outermost base first.
inline std::vector<const TypeInfo*> declaringChain(const TypeInfo& type)
{
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t; t = t->base)
        chain.insert(chain.begin(), t);
    return chain;
}

inline const char* arrayNamespace(const MemberInfo& member)
{
    return member.arrayType ? member.arrayType->ns : "";
}

// An unbounded array of objects in a literal message: its items repeat the member's element.
inline bool inlineArray(const MemberInfo& m)
{
    return (m.flags & Unbounded) && m.kind == Kind::Array && m.itemKind == Kind::Object;
}

}  // namespace zorva::soap::detail
