#pragma once

// Calls a function with a member's field cast to its C++ type (see Remotable.h).

#include "soap/Errors.h"
#include "soap/Remotable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace zorva::soap::detail {

// Calls f(std::type_identity<T>{}) with T the C++ type of the member's field.
template <class F>
decltype(auto) visitFieldType(const MemberInfo& member, F&& f)
{
    auto scalarArray = [&](Kind item) -> decltype(auto) {
        switch (item) {
        case Kind::String:
        case Kind::AnyType:
        case Kind::StreamBody:
        case Kind::Variant:
        case Kind::XmlDocument:
            return f(std::type_identity<std::optional<std::vector<std::string>>>{});
        case Kind::Int:
        case Kind::Short:
        case Kind::UnsignedByte:
        case Kind::Enumeration:
            return f(std::type_identity<std::optional<std::vector<int>>>{});
        case Kind::Long:
            return f(std::type_identity<std::optional<std::vector<std::int64_t>>>{});
        case Kind::Boolean:
            return f(std::type_identity<std::optional<std::vector<bool>>>{});
        case Kind::Double:
            return f(std::type_identity<std::optional<std::vector<double>>>{});
        case Kind::Decimal:
            return f(std::type_identity<std::optional<std::vector<Decimal>>>{});
        case Kind::DateTime:
            return f(std::type_identity<std::optional<std::vector<DateTime>>>{});
        case Kind::Object:
            return f(std::type_identity<ObjectArraySlot>{});
        case Kind::Array:
            break;
        }
        throw SoapError(std::string("member ") + member.name + ": arrays of arrays are not supported");
    };
    switch (member.kind) {
    case Kind::String:
    case Kind::AnyType:
    case Kind::StreamBody:
    case Kind::Variant:
    case Kind::XmlDocument:
        return f(std::type_identity<std::optional<std::string>>{});
    case Kind::Int:
    case Kind::Short:
    case Kind::UnsignedByte:
    case Kind::Enumeration:
        return f(std::type_identity<std::optional<int>>{});
    case Kind::Long:
        return f(std::type_identity<std::optional<std::int64_t>>{});
    case Kind::Boolean:
        return f(std::type_identity<std::optional<bool>>{});
    case Kind::Double:
        return f(std::type_identity<std::optional<double>>{});
    case Kind::Decimal:
        return f(std::type_identity<std::unique_ptr<Decimal>>{});
    case Kind::DateTime:
        return f(std::type_identity<std::unique_ptr<DateTime>>{});
    case Kind::Object:
        return f(std::type_identity<ObjectSlot>{});
    case Kind::Array:
        return scalarArray(member.itemKind);
    }
    throw SoapError(std::string("member ") + member.name + ": unknown kind");
}

// Calls f(field) with the member's field cast to its C++ type (see Remotable.h).
template <class F>
decltype(auto) visitField(const MemberInfo& member, void* field, F&& f)
{
    return visitFieldType(member, [&](auto tag) -> decltype(auto) {
        using T = typename decltype(tag)::type;
        return f(*static_cast<T*>(field));
    });
}

// The lexical form of one scalar and back; enumerations through their type's values.
std::string lexical(Kind kind, const std::string& value, const TypeInfo* type);
std::string lexical(Kind kind, int value, const TypeInfo* type);
std::string lexical(Kind kind, std::int64_t value, const TypeInfo* type);
std::string lexical(Kind kind, bool value, const TypeInfo* type);
std::string lexical(Kind kind, double value, const TypeInfo* type);
std::string lexical(Kind kind, const Decimal& value, const TypeInfo* type);
std::string lexical(Kind kind, const DateTime& value, const TypeInfo* type);

// Throw SoapError with `where` and the offending text.
void parseLexical(Kind kind, std::string_view text, const TypeInfo* type, const std::string& where, std::string& out);
void parseLexical(Kind kind, std::string_view text, const TypeInfo* type, const std::string& where, int& out);
void parseLexical(Kind kind, std::string_view text, const TypeInfo* type, const std::string& where, std::int64_t& out);
void parseLexical(Kind kind, std::string_view text, const TypeInfo* type, const std::string& where, bool& out);
void parseLexical(Kind kind, std::string_view text, const TypeInfo* type, const std::string& where, double& out);
void parseLexical(Kind kind, std::string_view text, const TypeInfo* type, const std::string& where, Decimal& out);
void parseLexical(Kind kind, std::string_view text, const TypeInfo* type, const std::string& where, DateTime& out);

// The item kind an array member's items are stored as.
inline Kind itemKindOf(const MemberInfo& member)
{
    return member.kind == Kind::Array ? member.itemKind : member.kind;
}

// An enumeration's index for a text; throws SoapError naming the type and the text.
int enumIndex(const TypeInfo& type, std::string_view text);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

}  // namespace zorva::soap::detail
