#pragma once

// The run time's two registries: invokable interfaces and remotable types. They hold
// pointers to constant tables (Metadata.h) and are filled by the units that declare the
// contracts, each unit once; removing a unit takes out everything it registered.

#include "soap/Metadata.h"

#include <span>
#include <string_view>
#include <vector>

namespace zorva::soap {

namespace InvokableRegistry {
void registerInterface(const InterfaceInfo& interface);
// nullptr when no interface of that name is registered.
const InterfaceInfo* find(std::string_view name);
// In registration order.
std::vector<const InterfaceInfo*> interfaces();
void removeUnit(std::string_view unit);
void clear();
}  // namespace InvokableRegistry

namespace RemotableTypeRegistry {
struct Entry {
    const char* unit;
    const TypeInfo* type;
};
void registerType(const char* unit, const TypeInfo& type);
// Every registration of (namespace, XML name), one per unit that declares it. Messages
// are decoded by the declared type of a member or result, never through this look-up.
std::vector<Entry> find(std::string_view ns, std::string_view xmlName);
std::size_t size();
void removeUnit(std::string_view unit);
void clear();
}  // namespace RemotableTypeRegistry

// Registers a unit's interfaces and types.
void registerUnit(const UnitInfo& unit);
void removeUnit(const UnitInfo& unit);

// A unit and its start-up guard. Tables of these are constant-initialised, so the guards
// are valid before any dynamic initialiser runs.
struct UnitRegistration {
    const UnitInfo& unit;
    bool registered;
};
// Registers each unit whose guard is not set, and sets it: a second call registers nothing.
void registerOnce(std::span<UnitRegistration> units);
// Takes each unit's registrations out and resets its guard.
void clearRegistrations(std::span<UnitRegistration> units);

}  // namespace zorva::soap
