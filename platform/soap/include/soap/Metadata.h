#pragma once

// Descriptions of SOAP contracts: interfaces, operations, parameters, types and members.
// Everything here is a literal type, so generated tables are constant-initialised
// (constinit) and usable before any dynamic initialiser of the library has run.

#include <cstdint>
#include <string>
#include <string_view>

namespace zorva::soap {

class Remotable;

// What a member, parameter or array item holds on the wire and in memory.
// The in-memory field type of each kind is given in Remotable.h.
enum class Kind : std::uint8_t {
    String,
    Int,
    Long,
    Short,
    UnsignedByte,
    Boolean,
    Double,
    Decimal,
    DateTime,
    AnyType,      // kept as its text content
    StreamBody,   // bytes, base64 on the wire
    Variant,      // any value, kept as text (structured content as its XML); sent as xsd:string
    XmlDocument,  // an XML document kept as its text, written as child content
    Enumeration,  // type: the enumeration
    Object,       // type: the data class
    Array,        // itemKind, type (for enumeration and object items), arrayType
};

// Registration flags of members and parameters, with the run time's values.
enum MemberFlag : std::uint8_t {
    Optional = 1,
    Unbounded = 2,
    Nillable = 4,
    Unqualified = 8,  // written and read without a namespace
    // Written whether or not it was set, and it has no presence flag. When it has no value it
    // is sent as nil if nillable, otherwise as its kind's zero ("", 0, false).
    AlwaysWritten = 16,
    Secret = 32,      // a credential: never shown in a message or a log
    SchemaRef = 128,  // refers to the XML Schema element; holds an XML document
};

// How a parameter is passed: in-out and out parameters come back in the response.
enum class Direction : std::uint8_t { In, InOut, Out };

enum class TypeKind : std::uint8_t { Complex, Enumeration, Array };

// Facts about a type that its contract leaves out.
enum TypeFlag : std::uint8_t {
    MembersUnknown = 1,  // child elements that match no member are kept for inspection
    ValuesUnknown = 2,   // the enumeration's value list is incomplete
};

struct TypeInfo;

// Where a member lives inside one object: its field and, unless the member is always
// written, its presence flag.
struct FieldRef {
    void* field;
    bool* specified;
};

using FieldAccess = FieldRef (*)(Remotable&);

// A member of a data class, a parameter or the result of an operation.
struct MemberInfo {
    const char* name;
    Kind kind;
    Kind itemKind;              // arrays only
    std::uint8_t flags;         // MemberFlag
    const char* itemName;       // arrays only: the item element's name
    const TypeInfo* type;       // enumeration or data class, or the array's item type
    const TypeInfo* arrayType;  // arrays only: the ArrayOf type (its name and namespace)
    FieldAccess access;         // members only; nullptr for parameters and results
    Direction direction;        // parameters only

    constexpr bool nillable() const { return (flags & Nillable) != 0; }
    constexpr bool alwaysWritten() const { return (flags & AlwaysWritten) != 0; }
    constexpr bool unqualified() const { return (flags & Unqualified) != 0; }
    constexpr bool secret() const { return (flags & Secret) != 0; }
    // A value must be given: neither optional nor nillable, and not written on its own.
    // Written as minOccurs="1" in the WSDL; a request without it is refused.
    constexpr bool required() const { return (flags & (Optional | Nillable | AlwaysWritten)) == 0; }
};

struct TypeInfo {
    TypeKind kind;
    const char* xmlName;
    const char* ns;
    const char* className;  // the C++ class or enumeration; nullptr for arrays
    const TypeInfo* base;   // an element class's content class
    const MemberInfo* members;
    std::uint16_t memberCount;
    const char* const* enumValues;  // by ordinal; nullptr: a value whose name is not known
    std::uint16_t enumValueCount;
    std::uint8_t flags;  // TypeFlag
    Remotable* (*create)();
    // Arrays only.
    Kind itemKind;
    const TypeInfo* itemType;
    const char* itemName;

    constexpr bool membersUnknown() const { return (flags & MembersUnknown) != 0; }
};

enum class MessageStyle : std::uint8_t { Document, Rpc };
// Literal: the schema types are the wire format. Encoded: SOAP section 5 encoding, every
// value with its xsi:type and arrays as soapenc:Array.
enum class Use : std::uint8_t { Literal, Encoded };
// How the interface is carried. Only Soap is sent by this run time; the plain-web forms are
// registered so that their contracts can be listed and described.
enum class Binding : std::uint8_t { Soap, HttpGet, HttpPost };

struct OperationInfo {
    const char* name;
    const char* externalName;
    const char* returnName;
    std::uint8_t flags;  // of the return element
    const MemberInfo* params;
    std::uint16_t paramCount;
    MemberInfo result;  // name nullptr: the operation has no result (no response payload)

    constexpr bool hasResult() const { return result.name != nullptr; }
};

struct InterfaceInfo {
    const char* unit;
    const char* name;
    const char* ns;  // target namespace
    const char* encoding;
    const char* soapActionPattern;  // "%operationName%" stands for the operation called
    MessageStyle style;
    const OperationInfo* operations;
    std::uint16_t operationCount;
    Use use;
    Binding binding;
};

// Everything one unit registers: its interfaces and its types (arrays, enumerations,
// content and element classes).
struct UnitInfo {
    const char* name;
    const InterfaceInfo* const* interfaces;
    std::uint16_t interfaceCount;
    const TypeInfo* const* types;
    std::uint16_t typeCount;
};

// Names and namespaces of the XML schema types behind the scalar kinds.
std::string_view xmlTypeName(Kind kind);
const char* kindName(Kind kind);
const char* bindingName(Binding binding);

const OperationInfo* findOperation(const InterfaceInfo& interface, std::string_view name);
// The SOAP action of one operation: the pattern with its placeholder replaced.
std::string soapAction(const InterfaceInfo& interface, const OperationInfo& operation);

}  // namespace zorva::soap
