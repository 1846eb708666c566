#include "Catalog.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>

namespace contracts {

namespace fs = std::filesystem;

namespace {

pugi::xml_document load(const fs::path& file)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(file.c_str());
    if (!result)
        throw CatalogError(file.string() + ": " + result.description() + " at byte " + std::to_string(result.offset));
    return document;
}

std::string required(pugi::xml_node node, const char* attribute, const std::string& where)
{
    const pugi::xml_attribute a = node.attribute(attribute);
    if (!a || !*a.value())
        throw CatalogError(where + ": <" + node.name() + "> without " + attribute);
    return a.value();
}

std::string unitsOf(pugi::xml_node node)
{
    // Bare means every unit.
    const std::string units = node.attribute("units").value();
    return units.empty() ? "CNTM" : units;
}

MemberDef member(pugi::xml_node node, const std::string& where)
{
    MemberDef m;
    m.name = required(node, "name", where);
    m.type = required(node, "type", where + " " + m.name);
    m.typeNs = node.attribute("typeNs").value();
    m.nillable = node.attribute("nillable").as_bool();
    m.item = node.attribute("item").value();
    return m;
}

void readNamespaces(Catalog& catalog, const fs::path& file)
{
    const auto document = load(file);
    const pugi::xml_node root = document.child("namespaces");
    for (pugi::xml_node base : root.children("base"))
        catalog.namespaces[required(base, "id", file.string())] = required(base, "uri", file.string());
    for (pugi::xml_node ns : root.children("ns")) {
        const std::string id = required(ns, "id", file.string());
        const std::string base = required(ns, "base", file.string() + " " + id);
        const auto found = catalog.namespaces.find(base);
        if (found == catalog.namespaces.end())
            throw CatalogError(file.string() + ": namespace " + id + " names unknown base " + base);
        catalog.namespaces[id] = found->second + ns.attribute("path").value();
    }
}

void readTypes(Catalog& catalog, const fs::path& file)
{
    const auto document = load(file);
    for (pugi::xml_node node : document.child("types").children("type")) {
        TypeDef t;
        t.where = file.filename().string();
        t.name = required(node, "name", t.where);
        t.ns = required(node, "ns", t.where + " " + t.name);
        t.units = unitsOf(node);
        t.family = node.attribute("family").value();
        if (t.family.empty())
            t.family = "data";
        t.membersUnknown = std::string_view(node.attribute("unknown").value()).starts_with("members");
        t.payload = node.attribute("payload").value();
        t.payloadNs = node.attribute("payloadNs").value();
        for (pugi::xml_node m : node.children("member"))
            t.members.push_back(member(m, t.where + " " + t.name));
        catalog.types.push_back(std::move(t));
    }
}

void readEnums(Catalog& catalog, const fs::path& file)
{
    const auto document = load(file);
    for (pugi::xml_node node : document.child("enums").children("enum")) {
        EnumDef e;
        e.name = required(node, "name", file.string());
        e.ns = required(node, "ns", file.string() + " " + e.name);
        e.units = unitsOf(node);
        e.valuesUnknown = node.attribute("unknown") != nullptr;
        for (pugi::xml_node value : node.children("value"))
            e.values.push_back(value.text().get());
        catalog.enums.push_back(std::move(e));
    }
}

void readInterface(Catalog& catalog, const fs::path& file, pugi::xml_node root)
{
    InterfaceDef i;
    i.file = file.filename().string();
    i.name = required(root, "name", i.file);
    i.unit = required(root, "unit", i.file);
    i.ns = catalog.uri(required(root, "ns", i.file), i.file);
    i.style = root.attribute("style").value();
    i.encoding = root.attribute("encoding").value();
    i.soapAction = required(root, "soapAction", i.file);
    if (const auto at = i.soapAction.find("{ns}"); at != std::string::npos)
        i.soapAction.replace(at, 4, i.ns);
    for (pugi::xml_node node : root.children("operation")) {
        OperationDef o;
        o.name = required(node, "name", i.file);
        o.result = required(node, "result", i.file + " " + o.name);
        o.resultNs = required(node, "resultNs", i.file + " " + o.name);
        for (pugi::xml_node p : node.children("param"))
            o.params.push_back(member(p, i.file + " " + o.name));
        i.operations.push_back(std::move(o));
    }
    catalog.interfaces.push_back(std::move(i));
}

} // namespace

const std::string& Catalog::uri(const std::string& id, const std::string& where) const
{
    const auto found = namespaces.find(id);
    if (found == namespaces.end())
        throw CatalogError(where + ": unknown namespace " + id);
    return found->second;
}

Catalog readCatalog(const std::string& folder)
{
    Catalog catalog;
    const fs::path root(folder);
    readNamespaces(catalog, root / "namespaces.xml");
    readTypes(catalog, root / "types.xml");
    readEnums(catalog, root / "enums.xml");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const auto document = load(file);
        if (const pugi::xml_node interface = document.child("interface"))
            readInterface(catalog, file, interface);
    }
    return catalog;
}

const std::vector<std::pair<char, std::string>>& catalogUnits()
{
    static const std::vector<std::pair<char, std::string>> units = {
        {'C', "WSCargas"}, {'N', "WSNFe"}, {'T', "WSCTe"}, {'M', "WSMDFe"}};
    return units;
}

} // namespace contracts
