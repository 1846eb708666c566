/*
 * Reads a catalog folder into a Catalog. namespaces.xml is read first because interfaces resolve
 * their ns id against it. Then come types.xml, enums.xml if present, and every XML file whose root
 * is <interface>, in sorted path order. Each reader loads one file with pugixml, checks required
 * attributes and allowed values, and throws CatalogError naming the file and element. A
 * definition's units come from a unit attribute on it or an ancestor, or else from letters mapped
 * through catalogUnits.
 */
#include "Catalog.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>

namespace zorva::contracts::generator {

namespace fs = std::filesystem;

namespace {

// A parse or open failure throws with the parser's description and byte offset, so one bad file
// stops the whole read.
pugi::xml_document load(const fs::path& file)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(file.c_str());
    if (!result)
        throw CatalogError(file.string() + ": " + result.description() + " at byte " + std::to_string(result.offset));
    return document;
}

// A missing attribute and an empty one are treated alike: name="" throws just as no name attribute
// does.
std::string required(pugi::xml_node node, const char* attribute, const std::string& where)
{
    const pugi::xml_attribute a = node.attribute(attribute);
    if (!a || !*a.value())
        throw CatalogError(where + ": <" + node.name() + "> without " + attribute);
    return a.value();
}

// A `unit` attribute names the one unit (on the element or the file's root); `units` lists
// the letters of the transport-management units, and bare means all of them.
std::vector<std::string> unitsOf(pugi::xml_node node, const std::string& where)
{
    // The nearest element with a unit attribute, from this node up through the document, decides
    // alone; only when there is none is the node's own units attribute read.
    for (pugi::xml_node n = node; n; n = n.parent())
        if (const pugi::xml_attribute unit = n.attribute("unit"))
            return {unit.value()};
    const std::string letters = node.attribute("units").value();
    std::vector<std::string> units;
    // Units come out in catalogUnits order, not letter order, and empty letters select every unit.
    for (const auto& [letter, name] : catalogUnits())
        if (letters.empty() || letters.find(letter) != std::string::npos)
            units.push_back(name);
    // Each known letter adds its unit once, so the counts differ on an unknown or repeated letter:
    // "CN" gives 2 and passes, while "CX" and "CC" give 1 and throw.
    if (!letters.empty() && units.size() != letters.size())
        throw CatalogError(where + ": unknown unit letter in \"" + letters + "\"");
    return units;
}

// Absence gives -1, the default that MemberDef and OperationDef read as no explicit flags.
int flagsOf(pugi::xml_node node, const char* attribute)
{
    const pugi::xml_attribute a = node.attribute(attribute);
    return a ? a.as_int() : -1;
}

// Reads a member or parameter. Name and type are required, and other attributes default to empty
// or false. Kind and direction must be an allowed value or empty, and empty means the default
// rule.
MemberDef member(pugi::xml_node node, const std::string& where)
{
    MemberDef m;
    m.name = required(node, "name", where);
    m.type = required(node, "type", where + " " + m.name);
    m.typeNs = node.attribute("typeNs").value();
    m.nillable = node.attribute("nillable").as_bool();
    m.item = node.attribute("item").value();
    m.kind = node.attribute("kind").value();
    m.flags = flagsOf(node, "flags");
    m.direction = node.attribute("direction").value();
    m.secret = node.attribute("secret").as_bool();
    if (!m.kind.empty() && m.kind != "optional" && m.kind != "required" && m.kind != "nillable" &&
        m.kind != "schemaRef")
        throw CatalogError(where + " " + m.name + ": unknown kind " + m.kind);
    if (!m.direction.empty() && m.direction != "in" && m.direction != "inout" && m.direction != "out")
        throw CatalogError(where + " " + m.name + ": unknown direction " + m.direction);
    return m;
}

// Every base is read before any ns, so an ns may name a base from anywhere in the file. It may
// also name an ns read above it, because the lookup searches the same map. A repeated id replaces
// the earlier URI.
void readNamespaces(Catalog& catalog, const fs::path& file)
{
    const auto document = load(file);
    const pugi::xml_node root = document.child("namespaces");
    for (pugi::xml_node base : root.children("base"))
        catalog.namespaces[required(base, "id", file.string())] = required(base, "uri", file.string());
    for (pugi::xml_node ns : root.children("ns")) {
        const std::string id = required(ns, "id", file.string());
        if (const pugi::xml_attribute uri = ns.attribute("uri")) {  // a namespace given whole
            catalog.namespaces[id] = uri.value();
            continue;
        }
        const std::string base = required(ns, "base", file.string() + " " + id);
        const auto found = catalog.namespaces.find(base);
        if (found == catalog.namespaces.end())
            throw CatalogError(file.string() + ": namespace " + id + " names unknown base " + base);
        // The path is appended with no separator: base URI U with path p gives Up, and a missing
        // path leaves the base URI unchanged.
        catalog.namespaces[id] = found->second + ns.attribute("path").value();
    }
}

// Arrays and types keep document order; a type's ns stays an id here and is not resolved, unlike
// an interface's.
void readTypes(Catalog& catalog, const fs::path& file)
{
    const auto document = load(file);
    for (pugi::xml_node node : document.child("types").children("array")) {
        const std::string where = file.filename().string();
        ArrayDef a;
        a.name = required(node, "name", where);
        a.ns = required(node, "ns", where + " " + a.name);
        a.units = unitsOf(node, where + " " + a.name);
        a.item = required(node, "item", where + " " + a.name);
        a.itemNs = node.attribute("itemNs").value();
        catalog.arrays.push_back(std::move(a));
    }
    for (pugi::xml_node node : document.child("types").children("type")) {
        TypeDef t;
        t.where = file.filename().string();
        t.name = required(node, "name", t.where);
        t.ns = required(node, "ns", t.where + " " + t.name);
        t.units = unitsOf(node, t.where + " " + t.name);
        // An absent or empty family means data.
        t.family = node.attribute("family").value();
        if (t.family.empty())
            t.family = "data";
        // Any unknown value that begins with "members" sets the flag; other values leave it false.
        t.membersUnknown = std::string_view(node.attribute("unknown").value()).starts_with("members");
        t.payload = node.attribute("payload").value();
        t.payloadNs = node.attribute("payloadNs").value();
        t.contentClass = node.attribute("contentClass").value();
        t.classes = node.attribute("classes").value();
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
        e.units = unitsOf(node, file.string() + " " + e.name);
        // Here only the presence of unknown counts, whatever its value, unlike the types' prefix
        // test.
        e.valuesUnknown = node.attribute("unknown") != nullptr;
        for (pugi::xml_node value : node.children("value")) {
            // A value known with its place among values that are not: its ordinal.
            if (const pugi::xml_attribute ordinal = value.attribute("ordinal")) {
                // An ordinal may not be below the number of values so far or above 0xffff.
                // Resizing pads the gap with empty names: after two values, ordinal 5 leaves slots
                // 2 to 4 empty and puts the value at index 5. An empty ordinal reads as -1 and
                // throws.
                if (ordinal.as_int(-1) < static_cast<int>(e.values.size()) || ordinal.as_int() > 0xffff)
                    throw CatalogError(file.string() + " " + e.name + ": ordinal " + ordinal.value() +
                                       " is not after the values before it");
                e.values.resize(static_cast<std::size_t>(ordinal.as_int()));
            }
            e.values.push_back(value.text().get());
            // Refusing an empty text keeps empty strings as the mark of padded gaps only.
            if (e.values.back().empty())
                throw CatalogError(file.string() + " " + e.name + ": an empty value");
        }
        catalog.enums.push_back(std::move(e));
    }
}

// The ns is resolved to its URI here, which is why readCatalog reads the namespaces before any
// interface.
void readInterface(Catalog& catalog, const fs::path& file, pugi::xml_node root)
{
    InterfaceDef i;
    i.file = file.filename().string();
    i.name = required(root, "name", i.file);
    i.unit = required(root, "unit", i.file);
    i.ns = catalog.uri(required(root, "ns", i.file), i.file);
    i.style = root.attribute("style").value();
    i.encoding = root.attribute("encoding").value();
    i.soapAction = root.attribute("soapAction").value();  // empty for the plain-web forms
    i.use = root.attribute("use").value();
    i.transport = root.attribute("transport").value();
    i.registersOperations = root.attribute("registersOperations").as_bool(true);
    if (!i.use.empty() && i.use != "literal" && i.use != "encoded")
        throw CatalogError(i.file + ": unknown use " + i.use);
    if (!i.transport.empty() && i.transport != "soap" && i.transport != "http-get" && i.transport != "http-post")
        throw CatalogError(i.file + ": unknown transport " + i.transport);
    // Only the first {ns} is replaced: "{ns}execute" becomes the resolved URI followed by execute.
    if (const auto at = i.soapAction.find("{ns}"); at != std::string::npos)
        i.soapAction.replace(at, 4, i.ns);
    for (pugi::xml_node node : root.children("operation")) {
        OperationDef o;
        o.name = required(node, "name", i.file);
        o.result = node.attribute("result").value();
        o.resultNs = node.attribute("resultNs").value();
        o.returnName = node.attribute("returnName").value();
        o.flags = flagsOf(node, "flags");
        o.resultFlags = flagsOf(node, "resultFlags");
        o.resultItem = node.attribute("resultItem").value();
        for (pugi::xml_node p : node.children("param"))
            o.params.push_back(member(p, i.file + " " + o.name));
        i.operations.push_back(std::move(o));
    }
    catalog.interfaces.push_back(std::move(i));
}

}  // namespace

// Unknown ids throw, so callers always get a reference into the map, which later insertions do not
// invalidate.
const std::string& Catalog::uri(const std::string& id, const std::string& where) const
{
    const auto found = namespaces.find(id);
    if (found == namespaces.end())
        throw CatalogError(where + ": unknown namespace " + id);
    return found->second;
}

// Interfaces are scanned before types, and repeats are skipped with a linear search; arrays and
// enums add no units here.
std::vector<std::string> Catalog::units() const
{
    std::vector<std::string> names;
    const auto add = [&](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    for (const InterfaceDef& i : interfaces)
        add(i.unit);
    for (const TypeDef& t : types)
        for (const std::string& unit : t.units)
            add(unit);
    return names;
}

Catalog readCatalog(const std::string& folder)
{
    Catalog catalog;
    const fs::path root(folder);
    readNamespaces(catalog, root / "namespaces.xml");
    readTypes(catalog, root / "types.xml");
    // namespaces.xml and types.xml must open or load throws, while enums.xml may be absent.
    if (fs::exists(root / "enums.xml"))
        readEnums(catalog, root / "enums.xml");
    std::vector<fs::path> files;
    // The scan meets namespaces.xml, types.xml and enums.xml too; they are parsed again but
    // skipped because their root is not <interface>.
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path());
    // Sorting makes the order of catalog.interfaces independent of directory iteration.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const auto document = load(file);
        if (const pugi::xml_node interface = document.child("interface"))
            readInterface(catalog, file, interface);
    }
    return catalog;
}

// A function-local static is built on its first call, not during static initialisation.
const std::vector<std::pair<char, std::string>>& catalogUnits()
{
    static const std::vector<std::pair<char, std::string>> units = {
        {'C', "WSCargas"}, {'N', "WSNFe"}, {'T', "WSCTe"}, {'M', "WSMDFe"}};
    return units;
}

}  // namespace zorva::contracts::generator
