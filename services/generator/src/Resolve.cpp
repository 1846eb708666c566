#include "Unit.h"

#include <algorithm>
#include <map>
#include <set>

namespace zorva::contracts::generator {

namespace {

const std::map<std::string, std::string>& scalarKinds()
{
    static const std::map<std::string, std::string> kinds = {{"string", "String"},
                                                             {"int", "Int"},
                                                             {"long", "Long"},
                                                             {"short", "Short"},
                                                             {"unsignedByte", "UnsignedByte"},
                                                             {"boolean", "Boolean"},
                                                             {"double", "Double"},
                                                             {"decimal", "Decimal"},
                                                             {"dateTime", "DateTime"},
                                                             {"anyType", "AnyType"},
                                                             {"StreamBody", "StreamBody"},
                                                             {"variant", "Variant"},
                                                             {"xmlDocument", "XmlDocument"}};
    return kinds;
}

bool isKeyword(const std::string& name)
{
    static const std::set<std::string> keywords = {
        "alignas",   "and",      "auto",     "bool",      "break", "case",     "catch",    "char",   "class",
        "const",     "continue", "default",  "delete",    "do",    "double",   "else",     "enum",   "explicit",
        "export",    "extern",   "false",    "float",     "for",   "friend",   "goto",     "if",     "inline",
        "int",       "long",     "mutable",  "namespace", "new",   "not",      "operator", "or",     "private",
        "protected", "public",   "register", "return",    "short", "signed",   "sizeof",   "static", "struct",
        "switch",    "template", "this",     "throw",     "true",  "try",      "typedef",  "typeid", "typename",
        "union",     "unsigned", "using",    "virtual",   "void",  "volatile", "while",    "xor",    "NULL"};
    return keywords.count(name) != 0;
}

bool isIdentifier(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

MemberDef generic(const std::string& name, const std::string& type, const std::string& typeNs = {})
{
    MemberDef m;
    m.name = name;
    m.type = type;
    m.typeNs = typeNs;
    return m;
}

class Resolver {
public:
    Resolver(const Catalog& catalog, Unit& unit) : m_catalog(catalog), m_unit(unit) {}

    void run()
    {
        for (const ArrayDef& a : m_catalog.arrays)
            if (declares(a.units))
                m_declaredArrays[{a.ns, a.name}] = &a;
        for (const TypeDef& t : m_catalog.types)
            if (declares(t.units)) {
                m_complex[{t.ns, t.name}] = static_cast<int>(m_unit.types.size());
                UnitType type;
                type.def = &t;
                type.uri = m_catalog.uri(t.ns, t.where + " " + t.name);
                type.booking = t.family == "booking" || t.family == "record";
                // The element class takes the type's name, its content class the next number.
                type.elementClass = freeName(t.name);
                type.contentClass = freeName(t.name);
                checkClassNames(type);
                m_unit.types.push_back(std::move(type));
            }
        for (const EnumDef& e : m_catalog.enums)
            if (declares(e.units)) {
                m_enums[{e.ns, e.name}] = static_cast<int>(m_unit.enums.size());
                UnitEnum unitEnum;
                unitEnum.def = &e;
                unitEnum.uri = m_catalog.uri(e.ns, "enums.xml " + e.name);
                unitEnum.cppName = freeName(e.name);
                for (std::size_t i = 0; i < e.values.size(); ++i) {
                    const std::string& value = e.values[i];
                    if (value.empty())
                        continue;  // not known: no enumerator, its number stays free
                    const std::string name = !isIdentifier(value) ? "Value" + std::to_string(i)
                                             : isKeyword(value)   ? value + "_"
                                                                  : value;
                    const bool afterGap = i > 0 && e.values[i - 1].empty();
                    unitEnum.cppValues.push_back(afterGap ? name + " = " + std::to_string(i) : name);
                }
                m_unit.enums.push_back(std::move(unitEnum));
            }
        for (UnitType& type : m_unit.types) {
            const std::string where = m_unit.name + ": " + type.def->where + " type " + type.def->name;
            type.membersUnknown = type.def->membersUnknown;
            for (const MemberDef& m : membersOf(*type.def, type.membersUnknown)) {
                ResolvedMember member{m.name, resolve(m, where + " member " + m.name), {}};
                member.value.flags = type.def->family == "record" ? AlwaysWritten
                                     : type.booking               ? bookingFlags(member.value)
                                                                  : memberFlags(member.value, m);
                type.members.push_back(std::move(member));
            }
        }
        for (const InterfaceDef& i : m_catalog.interfaces) {
            if (i.unit != m_unit.name)
                continue;
            UnitInterface unitInterface;
            unitInterface.def = &i;
            for (const OperationDef& o : i.operations) {
                const std::string where = m_unit.name + ": " + i.file + " operation " + o.name;
                UnitOperation operation;
                operation.def = &o;
                for (const MemberDef& p : o.params) {
                    ResolvedMember param{p.name, resolve(p, where + " parameter " + p.name), {}};
                    const int registered = p.flags >= 0            ? p.flags
                                           : i.registersOperations ? paramFlags(param.value, p)
                                                                   : 0;
                    param.value.flags = registered | (p.secret ? Secret : 0);
                    param.direction = p.direction;
                    operation.params.push_back(std::move(param));
                }
                operation.returnName = !o.returnName.empty() ? o.returnName
                                       : i.style == "rpc"    ? "return"
                                                             : o.name + "Result";
                operation.flags = o.flags >= 0 ? o.flags : i.registersOperations ? 5 : 0;
                if (!o.result.empty()) {
                    MemberDef result = generic(operation.returnName, o.result, o.resultNs);
                    result.item = o.resultItem;
                    operation.result = ResolvedMember{operation.returnName, resolve(result, where + " result"), {}};
                    operation.result->value.flags = o.resultFlags >= 0 ? o.resultFlags : i.registersOperations ? 4 : 0;
                }
                unitInterface.operations.push_back(std::move(operation));
            }
            m_unit.interfaces.push_back(std::move(unitInterface));
        }
    }

private:
    bool declares(const std::vector<std::string>& units) const
    {
        return std::find(units.begin(), units.end(), m_unit.name) != units.end();
    }

    // Class names the catalog states must be the ones the naming rule gives.
    void checkClassNames(const UnitType& type) const
    {
        const TypeDef& t = *type.def;
        const std::string where = m_unit.name + ": " + t.where + " type " + t.name;
        if (!t.contentClass.empty() && t.contentClass != type.contentClass)
            throw CatalogError(where + ": content class " + t.contentClass + " stated, " + type.contentClass +
                               " named");
        if (!t.classes.empty() && t.classes != type.elementClass + " " + type.contentClass)
            throw CatalogError(where + ": classes " + t.classes + " stated, " + type.elementClass + " " +
                               type.contentClass + " named");
    }

    std::string freeName(const std::string& base)
    {
        const std::string stem = isKeyword(base) ? base + "_" : base;
        for (int n = 1;; ++n) {
            const std::string candidate = n == 1 ? stem : stem + std::to_string(n);
            if (m_names.insert(candidate).second)
                return candidate;
        }
    }

    // The members of the generic envelopes follow from their payload. A payload whose
    // namespace the catalog does not know leaves that member out: its element is then kept
    // unread, like the members of a type whose members are unknown.
    std::vector<MemberDef> membersOf(const TypeDef& t, bool& membersUnknown)
    {
        if (!t.members.empty())
            return t.members;
        const std::string item = t.payload.rfind("ArrayOf", 0) == 0 ? t.payload.substr(7) : t.payload;
        const bool payloadKnown = scalarKinds().count(item) || !t.payloadNs.empty();
        membersUnknown = membersUnknown || !payloadKnown;
        std::vector<MemberDef> members;
        if (t.family == "retorno") {
            members = {generic("CodigoMensagem", "int"), generic("DataRetorno", "string"),
                       generic("Mensagem", "string")};
            if (payloadKnown)
                members.push_back(generic("Objeto", t.payload, t.payloadNs));
            members.push_back(generic("Status", "boolean"));
        } else if (t.family == "paginacao") {
            if (payloadKnown)
                members.push_back(generic("Itens", "ArrayOf" + t.payload, t.payloadNs));
            members.push_back(generic("NumeroTotalDeRegistro", "int"));
        }
        return members;
    }

    int complexType(const std::string& name, const std::string& ns, const std::string& where)
    {
        const auto found = m_complex.find({ns, name});
        if (found == m_complex.end())
            throw CatalogError(where + ": type " + name + " in namespace " + (ns.empty() ? "(none given)" : ns) +
                               " is not declared for this unit");
        return found->second;
    }

    Resolved resolve(const MemberDef& m, const std::string& where)
    {
        Resolved r;
        if (const auto scalar = scalarKinds().find(m.type); scalar != scalarKinds().end()) {
            r.kind = scalar->second;
            return r;
        }
        const auto declared = m_declaredArrays.find({m.typeNs, m.type});
        if (m.type.rfind("ArrayOf", 0) == 0 || declared != m_declaredArrays.end()) {
            const bool named = declared != m_declaredArrays.end();
            const std::string item = named ? declared->second->item : m.type.substr(7);
            const std::string itemNs = named ? declared->second->itemNs : m.typeNs;
            r.kind = "Array";
            r.itemName = m.item.empty() ? item : m.item;
            UnitArray array;
            array.xmlName = m.type;
            if (const auto scalar = scalarKinds().find(item); scalar != scalarKinds().end()) {
                r.itemKind = scalar->second;
                array.uri = m_catalog.uri("arrays", where);
            } else {
                bindNamed(item, itemNs, where, r.itemKind, r.enumIndex, r.complexIndex);
                array.uri = r.enumIndex >= 0 ? m_unit.enums[r.enumIndex].uri : m_unit.types[r.complexIndex].uri;
            }
            if (named)
                array.uri = m_catalog.uri(declared->second->ns, where);
            array.itemKind = r.itemKind;
            array.itemName = r.itemName;
            array.enumIndex = r.enumIndex;
            array.complexIndex = r.complexIndex;
            r.arrayIndex = arrayIndex(array, where);
            return r;
        }
        bindNamed(m.type, m.typeNs, where, r.kind, r.enumIndex, r.complexIndex);
        return r;
    }

    void bindNamed(const std::string& name, const std::string& ns, const std::string& where, std::string& kind,
                   int& enumIndex, int& complexIndex)
    {
        if (const auto e = m_enums.find({ns, name}); e != m_enums.end()) {
            kind = "Enumeration";
            enumIndex = e->second;
            return;
        }
        kind = "Object";
        complexIndex = complexType(name, ns, where);
    }

    int arrayIndex(const UnitArray& array, const std::string& where)
    {
        for (std::size_t i = 0; i < m_unit.arrays.size(); ++i) {
            const UnitArray& known = m_unit.arrays[i];
            if (known.xmlName == array.xmlName && known.uri == array.uri) {
                if (known.itemName != array.itemName)
                    throw CatalogError(where + ": " + array.xmlName + " with item " + array.itemName +
                                       " where another use names its item " + known.itemName);
                return static_cast<int>(i);
            }
        }
        m_unit.arrays.push_back(array);
        return static_cast<int>(m_unit.arrays.size() - 1);
    }

    static bool nillableByRule(const Resolved& r)
    {
        return r.kind == "String" || r.kind == "Array" || r.kind == "Object";
    }

    static constexpr int Optional = 1, Nillable = 4, AlwaysWritten = 16, Secret = 32, SchemaRef = 128;

    // Explicit flags first, then the member's kind, then the general rule (optional, text,
    // arrays and objects nillable).
    static int memberFlags(const Resolved& r, const MemberDef& m)
    {
        if (m.flags >= 0)
            return m.flags;
        if (m.kind == "required")
            return AlwaysWritten;
        if (m.kind == "nillable")
            return AlwaysWritten | Nillable;
        if (m.kind == "schemaRef")
            return Optional | SchemaRef;
        return Optional | (nillableByRule(r) || m.nillable ? Nillable : 0);
    }

    static int bookingFlags(const Resolved& r) { return 16 | (nillableByRule(r) ? 4 : 0); }

    static int paramFlags(const Resolved& r, const MemberDef& p) { return nillableByRule(r) || p.nillable ? 4 : 0; }

    const Catalog& m_catalog;
    Unit& m_unit;
    std::map<std::pair<std::string, std::string>, const ArrayDef*> m_declaredArrays;
    std::set<std::string> m_names;
    std::map<std::pair<std::string, std::string>, int> m_complex;
    std::map<std::pair<std::string, std::string>, int> m_enums;
};

}  // namespace

Unit resolveUnit(const Catalog& catalog, const std::string& name)
{
    Unit unit;
    unit.name = name;
    unit.cppNamespace = name;
    std::transform(unit.cppNamespace.begin(), unit.cppNamespace.end(), unit.cppNamespace.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Resolver(catalog, unit).run();
    return unit;
}

}  // namespace zorva::contracts::generator
