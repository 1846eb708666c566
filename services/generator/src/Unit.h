#pragma once

// One unit's contracts resolved for code generation: every type reference bound to the
// type it names in the unit, C++ names given, arrays derived from their uses.

#include "Catalog.h"

#include <optional>
#include <string>
#include <vector>

namespace zorva::contracts::generator {

// Values of zorva::soap::Kind, by name, as the generated code spells them.
struct Resolved {
    std::string kind;      // "String", "Object", "Array", ...
    std::string itemKind;  // arrays
    int flags = 0;         // 1 optional, 2 unbounded, 4 nillable, 8 unqualified, 16 always written,
                           // 32 secret, 128 schema reference
    std::string itemName;
    int enumIndex = -1;     // enumeration, or the array's enumeration items
    int complexIndex = -1;  // data class, or the array's object items
    int arrayIndex = -1;
};

struct ResolvedMember {
    std::string name;
    Resolved value;
    std::string direction;  // parameters: in (empty), inout, out

    // Always-written members have no presence flag.
    bool hasPresenceFlag() const { return (value.flags & 16) == 0; }
};

struct UnitType {
    const TypeDef* def;
    std::string uri;
    std::string contentClass;
    std::string elementClass;
    bool booking = false;         // the Booking family or a plain record: members always written
    bool membersUnknown = false;  // unknown members, or a payload of unknown namespace
    std::vector<ResolvedMember> members;
};

struct UnitEnum {
    const EnumDef* def;
    std::string uri;
    std::string cppName;
    std::vector<std::string> cppValues;
};

struct UnitArray {
    std::string xmlName;
    std::string uri;
    std::string itemKind;
    std::string itemName;
    int enumIndex = -1;
    int complexIndex = -1;
};

struct UnitOperation {
    const OperationDef* def;
    std::vector<ResolvedMember> params;
    std::string returnName;
    int flags = 0;                         // of the response element
    std::optional<ResolvedMember> result;  // none: no response payload
};

struct UnitInterface {
    const InterfaceDef* def;
    std::vector<UnitOperation> operations;
};

struct Unit {
    std::string name;
    std::string cppNamespace;  // e.g. wscargas
    std::vector<UnitType> types;
    std::vector<UnitEnum> enums;
    std::vector<UnitArray> arrays;
    std::vector<UnitInterface> interfaces;
};

// Throws CatalogError naming the unit, the place and the reference it cannot resolve.
Unit resolveUnit(const Catalog& catalog, const std::string& name);

std::string emitHeader(const Unit& unit);
std::string emitSource(const Unit& unit);

}  // namespace zorva::contracts::generator
