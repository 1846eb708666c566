#pragma once

// How a remotable type's members map onto message elements, for the request writer and the response reader.

#include "soap/Metadata.h"

#include <vector>

namespace zorva::soap::detail {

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
