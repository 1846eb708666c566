#include "soap/Registry.h"

#include <algorithm>

namespace zorva::soap {

namespace {

// Built on first use: registration runs from the module's load sequence, possibly before
// the dynamic initialisers of this file.
std::vector<const InterfaceInfo*>& interfaceList()
{
    static std::vector<const InterfaceInfo*> list;
    return list;
}

std::vector<RemotableTypeRegistry::Entry>& typeList()
{
    static std::vector<RemotableTypeRegistry::Entry> list;
    return list;
}

}  // namespace

void InvokableRegistry::registerInterface(const InterfaceInfo& interface)
{
    auto& list = interfaceList();
    if (std::find(list.begin(), list.end(), &interface) == list.end())
        list.push_back(&interface);
}

const InterfaceInfo* InvokableRegistry::find(std::string_view name)
{
    for (const InterfaceInfo* interface : interfaceList())
        if (name == interface->name)
            return interface;
    return nullptr;
}

std::vector<const InterfaceInfo*> InvokableRegistry::interfaces()
{
    return interfaceList();
}

void InvokableRegistry::removeUnit(std::string_view unit)
{
    std::erase_if(interfaceList(), [unit](const InterfaceInfo* interface) { return unit == interface->unit; });
}

void InvokableRegistry::clear()
{
    interfaceList().clear();
}

void RemotableTypeRegistry::registerType(const char* unit, const TypeInfo& type)
{
    auto& list = typeList();
    const bool known = std::any_of(list.begin(), list.end(), [&](const Entry& entry) {
        return entry.type == &type && std::string_view(entry.unit) == unit;
    });
    if (!known)
        list.push_back({unit, &type});
}

std::vector<RemotableTypeRegistry::Entry> RemotableTypeRegistry::find(std::string_view ns, std::string_view xmlName)
{
    std::vector<Entry> found;
    for (const Entry& entry : typeList())
        if (ns == entry.type->ns && xmlName == entry.type->xmlName)
            found.push_back(entry);
    return found;
}

std::size_t RemotableTypeRegistry::size()
{
    return typeList().size();
}

void RemotableTypeRegistry::removeUnit(std::string_view unit)
{
    std::erase_if(typeList(), [unit](const Entry& entry) { return unit == entry.unit; });
}

void RemotableTypeRegistry::clear()
{
    typeList().clear();
}

void registerUnit(const UnitInfo& unit)
{
    for (std::uint16_t i = 0; i < unit.interfaceCount; ++i)
        InvokableRegistry::registerInterface(*unit.interfaces[i]);
    for (std::uint16_t i = 0; i < unit.typeCount; ++i)
        RemotableTypeRegistry::registerType(unit.name, *unit.types[i]);
}

void removeUnit(const UnitInfo& unit)
{
    InvokableRegistry::removeUnit(unit.name);
    RemotableTypeRegistry::removeUnit(unit.name);
}

void registerOnce(std::span<UnitRegistration> units)
{
    for (UnitRegistration& registration : units) {
        if (registration.registered)
            continue;
        registerUnit(registration.unit);
        registration.registered = true;
    }
}

void clearRegistrations(std::span<UnitRegistration> units)
{
    for (UnitRegistration& registration : units) {
        removeUnit(registration.unit);
        registration.registered = false;
    }
}

}  // namespace zorva::soap
