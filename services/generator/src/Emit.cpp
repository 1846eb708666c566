// The C++ text of one unit: its classes in a header, its tables and accessors in a source.

#include "Unit.h"

#include <sstream>

namespace zorva::contracts::generator {

namespace {

std::string literal(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

bool isScalarText(const std::string& kind)
{
    return kind == "String" || kind == "AnyType" || kind == "StreamBody" || kind == "Variant" || kind == "XmlDocument";
}

std::string scalarType(const std::string& kind)
{
    if (isScalarText(kind))
        return "std::string";
    if (kind == "Int" || kind == "Short" || kind == "UnsignedByte" || kind == "Enumeration")
        return "int";
    if (kind == "Long")
        return "std::int64_t";
    if (kind == "Boolean")
        return "bool";
    if (kind == "Double")
        return "double";
    return "::zorva::soap::" + kind;  // Decimal, DateTime
}

class Emitter {
public:
    explicit Emitter(const Unit& unit) : u(unit) {}

    std::string fieldType(const Resolved& r) const
    {
        if (r.kind == "Object")
            return "::zorva::soap::Object<" + u.types[r.complexIndex].contentClass + ">";
        if (r.kind == "Array" && r.itemKind == "Object")
            return "::zorva::soap::ObjectArray<" + u.types[r.complexIndex].contentClass + ">";
        if (r.kind == "Array")
            return "std::optional<std::vector<" + scalarType(r.itemKind) + ">>";
        if (r.kind == "Decimal" || r.kind == "DateTime")
            return "std::unique_ptr<" + scalarType(r.kind) + ">";
        return "std::optional<" + scalarType(r.kind) + ">";
    }

    // Declaration and definition of a member's getter and setter.
    void accessors(const UnitType& type, const ResolvedMember& m, std::ostream& h, std::ostream& s) const
    {
        const Resolved& r = m.value;
        const std::string& cls = type.contentClass;
        const std::string field = "F" + m.name;
        const std::string flag = m.hasPresenceFlag() ? " " + field + "_Specified = true;" : "";
        std::string getterType;
        std::string getterBody;
        std::string setterParam;
        std::string setterBody;
        if (r.kind == "Object") {
            const std::string& item = u.types[r.complexIndex].contentClass;
            getterType = item + "*";
            getterBody = "return " + field + ".get();";
            setterParam = "std::unique_ptr<" + item + "> value";
            setterBody = field + ".reset(std::move(value));";
        } else if (r.kind == "Array" && r.itemKind == "Object") {
            const std::string& item = u.types[r.complexIndex].contentClass;
            getterType = "const " + fieldType(r) + "&";
            getterBody = "return " + field + ";";
            setterParam = "std::vector<std::unique_ptr<" + item + ">> items";
            setterBody = field + ".assign(std::move(items));";
        } else if (r.kind == "Enumeration") {
            const std::string& e = u.enums[r.enumIndex].cppName;
            getterType = "std::optional<" + e + ">";
            getterBody = "return " + field + " ? std::optional<" + e + ">(static_cast<" + e + ">(*" + field +
                         ")) : std::nullopt;";
            setterParam = "std::optional<" + e + "> value";
            setterBody = field + " = value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;";
        } else if (r.kind == "Decimal" || r.kind == "DateTime") {
            getterType = "const " + scalarType(r.kind) + "*";
            getterBody = "return " + field + ".get();";
            setterParam = "std::unique_ptr<" + scalarType(r.kind) + "> value";
            setterBody = field + " = std::move(value);";
        } else {
            getterType = "const " + fieldType(r) + "&";
            getterBody = "return " + field + ";";
            setterParam = fieldType(r) + " value";
            setterBody = field + " = std::move(value);";
        }
        h << "    " << getterType << " get" << m.name << "() const;\n";
        h << "    void set" << m.name << "(" << setterParam << ");\n";
        s << getterType << " " << cls << "::get" << m.name << "() const { " << getterBody << " }\n";
        s << "void " << cls << "::set" << m.name << "(" << setterParam << ") { " << setterBody << flag << " }\n";
    }

    std::string header() const
    {
        std::ostringstream h;
        std::ostringstream unused;
        h << "// Generated from the contract catalog by zorva-contracts-generator; do not edit.\n"
          << "#pragma once\n\n#include <soap/Remotable.h>\n\n#include <cstdint>\n#include <memory>\n"
          << "#include <optional>\n#include <string>\n#include <vector>\n\n"
          << "namespace zorva::contracts::" << u.cppNamespace << " {\n\n";
        for (const UnitEnum& e : u.enums) {
            h << "enum class " << e.cppName << " : int {";
            for (std::size_t i = 0; i < e.cppValues.size(); ++i)
                h << (i ? ", " : " ") << e.cppValues[i];
            h << " };\n";
        }
        h << "\n";
        for (const UnitType& t : u.types)
            h << "class " << t.contentClass << ";\n";
        for (const UnitType& t : u.types) {
            h << "\n// " << t.def->name << " {" << t.uri << "}\n";
            h << "class " << t.contentClass << " : public ::zorva::soap::Remotable {\npublic:\n";
            h << "    " << t.contentClass << "() = default;\n    ~" << t.contentClass << "() override;\n";
            h << "    const ::zorva::soap::TypeInfo& typeInfo() const override;\n";
            for (const ResolvedMember& m : t.members)
                accessors(t, m, h, unused);
            for (const ResolvedMember& m : t.members) {
                h << "    " << fieldType(m.value) << " F" << m.name << ";\n";
                if (m.hasPresenceFlag())
                    h << "    bool F" << m.name << "_Specified = false;\n";
            }
            h << "};\n";
            h << "class " << t.elementClass << " : public " << t.contentClass << " {\npublic:\n"
              << "    const ::zorva::soap::TypeInfo& typeInfo() const override;\n};\n";
        }
        h << "\n// Everything this unit registers.\nextern const ::zorva::soap::UnitInfo " << u.name << "_unit;\n\n"
          << "} // namespace zorva::contracts::" << u.cppNamespace << "\n";
        return h.str();
    }

    static std::string direction(const ResolvedMember& m)
    {
        return m.direction == "inout" ? "S::Direction::InOut"
               : m.direction == "out" ? "S::Direction::Out"
                                      : "S::Direction::In";
    }

    std::string memberInfo(const ResolvedMember& m, const std::string* cls) const
    {
        const Resolved& r = m.value;
        std::ostringstream s;
        const std::string type = r.complexIndex >= 0 ? "&table::c_" + std::to_string(r.complexIndex)
                                 : r.enumIndex >= 0  ? "&table::n_" + std::to_string(r.enumIndex)
                                                     : "nullptr";
        s << "{" << literal(m.name) << ", S::Kind::" << r.kind
          << ", S::Kind::" << (r.itemKind.empty() ? "String" : r.itemKind) << ", " << r.flags << ", "
          << (r.itemName.empty() ? "nullptr" : literal(r.itemName)) << ", " << type << ", "
          << (r.arrayIndex >= 0 ? "&table::a_" + std::to_string(r.arrayIndex) : "nullptr") << ", ";
        if (!cls) {
            s << "nullptr, " << direction(m) << "}";
            return s.str();
        }
        const bool object = r.kind == "Object";
        const bool objectArray = r.kind == "Array" && r.itemKind == "Object";
        const std::string field = "&s.F" + m.name;
        s << "+[](S::Remotable& o) -> S::FieldRef { auto& s = static_cast<" << *cls << "&>(o); return {"
          << (object        ? "static_cast<S::ObjectSlot*>(" + field + ")"
              : objectArray ? "static_cast<S::ObjectArraySlot*>(" + field + ")"
                            : field)
          << ", " << (m.hasPresenceFlag() ? field + "_Specified" : "nullptr") << "}; }, S::Direction::In}";
        return s.str();
    }

    std::string source() const
    {
        std::ostringstream s;
        s << "// Generated from the contract catalog by zorva-contracts-generator; do not edit.\n"
          << "#include \"" << u.name << ".h\"\n\n#include <soap/Metadata.h>\n\n"
          << "namespace zorva::contracts::" << u.cppNamespace << " {\n\nnamespace S = ::zorva::soap;\n\n"
          << "namespace table {\n";
        for (std::size_t i = 0; i < u.types.size(); ++i)
            s << "extern const S::TypeInfo c_" << i << ", e_" << i << ";\n";
        for (std::size_t i = 0; i < u.enums.size(); ++i)
            s << "extern const S::TypeInfo n_" << i << ";\n";
        for (std::size_t i = 0; i < u.arrays.size(); ++i)
            s << "extern const S::TypeInfo a_" << i << ";\n";

        for (std::size_t i = 0; i < u.enums.size(); ++i) {
            const UnitEnum& e = u.enums[i];
            if (!e.def->values.empty()) {
                s << "constexpr const char* v_" << i << "[] = {";
                for (std::size_t v = 0; v < e.def->values.size(); ++v)
                    s << (v ? ", " : "") << (e.def->values[v].empty() ? "nullptr" : literal(e.def->values[v]));
                s << "};\n";
            }
            s << "constinit const S::TypeInfo n_" << i << "{S::TypeKind::Enumeration, " << literal(e.def->name) << ", "
              << literal(e.uri) << ", " << literal(e.cppName) << ", nullptr, nullptr, 0, "
              << (e.def->values.empty() ? "nullptr" : "v_" + std::to_string(i)) << ", " << e.def->values.size() << ", "
              << (e.def->valuesUnknown ? "S::ValuesUnknown" : "0")
              << ", nullptr, S::Kind::String, nullptr, nullptr};\n";
        }
        for (std::size_t i = 0; i < u.arrays.size(); ++i) {
            const UnitArray& a = u.arrays[i];
            const std::string item = a.complexIndex >= 0 ? "&c_" + std::to_string(a.complexIndex)
                                     : a.enumIndex >= 0  ? "&n_" + std::to_string(a.enumIndex)
                                                         : "nullptr";
            s << "constinit const S::TypeInfo a_" << i << "{S::TypeKind::Array, " << literal(a.xmlName) << ", "
              << literal(a.uri) << ", nullptr, nullptr, nullptr, 0, nullptr, 0, 0, nullptr, S::Kind::" << a.itemKind
              << ", " << item << ", " << literal(a.itemName) << "};\n";
        }
        for (std::size_t i = 0; i < u.types.size(); ++i) {
            const UnitType& t = u.types[i];
            if (!t.members.empty()) {
                s << "constinit const S::MemberInfo m_" << i << "[] = {\n";
                for (const ResolvedMember& m : t.members)
                    s << "    " << memberInfo(m, &t.contentClass) << ",\n";
                s << "};\n";
            }
            const std::string members =
                t.members.empty() ? "nullptr, 0" : "m_" + std::to_string(i) + ", " + std::to_string(t.members.size());
            const std::string flags = t.membersUnknown ? "S::MembersUnknown" : "0";
            s << "constinit const S::TypeInfo c_" << i << "{S::TypeKind::Complex, " << literal(t.def->name) << ", "
              << literal(t.uri) << ", " << literal(t.contentClass) << ", nullptr, " << members << ", nullptr, 0, "
              << flags << ", +[]() -> S::Remotable* { return new " << t.contentClass
              << "; }, S::Kind::String, nullptr, nullptr};\n";
            s << "constinit const S::TypeInfo e_" << i << "{S::TypeKind::Complex, " << literal(t.def->name) << ", "
              << literal(t.uri) << ", " << literal(t.elementClass) << ", &c_" << i << ", nullptr, 0, nullptr, 0, "
              << flags << ", +[]() -> S::Remotable* { return new " << t.elementClass
              << "; }, S::Kind::String, nullptr, nullptr};\n";
        }
        for (std::size_t i = 0; i < u.interfaces.size(); ++i) {
            const UnitInterface& ui = u.interfaces[i];
            for (std::size_t o = 0; o < ui.operations.size(); ++o) {
                const UnitOperation& op = ui.operations[o];
                if (op.params.empty())
                    continue;
                s << "constinit const S::MemberInfo p_" << i << "_" << o << "[] = {\n";
                for (const ResolvedMember& p : op.params)
                    s << "    " << memberInfo(p, nullptr) << ",\n";
                s << "};\n";
            }
            s << "constinit const S::OperationInfo o_" << i << "[] = {\n";
            for (std::size_t o = 0; o < ui.operations.size(); ++o) {
                const UnitOperation& op = ui.operations[o];
                s << "    {" << literal(op.def->name) << ", " << literal(op.def->name) << ", " << literal(op.returnName)
                  << ", " << op.flags << ", "
                  << (op.params.empty() ? "nullptr" : "p_" + std::to_string(i) + "_" + std::to_string(o)) << ", "
                  << op.params.size() << ", "
                  << (op.result ? memberInfo(*op.result, nullptr)
                                : "{nullptr, S::Kind::String, S::Kind::String, 0, nullptr, nullptr, nullptr, nullptr, "
                                  "S::Direction::In}")
                  << "},\n";
            }
            s << "};\n";
            const InterfaceDef& d = *ui.def;
            s << "constinit const S::InterfaceInfo i_" << i << "{" << literal(u.name) << ", " << literal(d.name) << ", "
              << literal(d.ns) << ", " << literal(d.encoding) << ", " << literal(d.soapAction) << ", "
              << (d.style == "rpc" ? "S::MessageStyle::Rpc" : "S::MessageStyle::Document") << ", o_" << i << ", "
              << ui.operations.size() << ", " << (d.use == "encoded" ? "S::Use::Encoded" : "S::Use::Literal") << ", "
              << (d.transport == "http-get"    ? "S::Binding::HttpGet"
                  : d.transport == "http-post" ? "S::Binding::HttpPost"
                                               : "S::Binding::Soap")
              << "};\n";
        }
        if (!u.interfaces.empty()) {
            s << "constinit const S::InterfaceInfo* const interfaces[] = {";
            for (std::size_t i = 0; i < u.interfaces.size(); ++i)
                s << (i ? ", " : "") << "&i_" << i;
            s << "};\n";
        }
        const std::size_t typeCount = u.arrays.size() + u.enums.size() + 2 * u.types.size();
        if (typeCount) {
            s << "constinit const S::TypeInfo* const types[] = {\n";
            for (std::size_t i = 0; i < u.arrays.size(); ++i)
                s << "    &a_" << i << ",\n";
            for (std::size_t i = 0; i < u.enums.size(); ++i)
                s << "    &n_" << i << ",\n";
            for (std::size_t i = 0; i < u.types.size(); ++i)
                s << "    &c_" << i << ", &e_" << i << ",\n";
            s << "};\n";
        }
        s << "} // namespace table\n\n";
        s << "constinit const S::UnitInfo " << u.name << "_unit{" << literal(u.name) << ", "
          << (u.interfaces.empty() ? "nullptr" : "table::interfaces") << ", " << u.interfaces.size() << ", "
          << (typeCount ? "table::types" : "nullptr") << ", " << typeCount << "};\n\n";

        for (std::size_t i = 0; i < u.types.size(); ++i) {
            const UnitType& t = u.types[i];
            s << t.contentClass << "::~" << t.contentClass << "() { releaseOwned(table::c_" << i << "); }\n";
            s << "const S::TypeInfo& " << t.contentClass << "::typeInfo() const { return table::c_" << i << "; }\n";
            s << "const S::TypeInfo& " << t.elementClass << "::typeInfo() const { return table::e_" << i << "; }\n";
            std::ostringstream unused;
            for (const ResolvedMember& m : t.members)
                accessors(t, m, unused, s);
        }
        s << "\n} // namespace zorva::contracts::" << u.cppNamespace << "\n";
        return s.str();
    }

private:
    const Unit& u;
};

}  // namespace

std::string emitHeader(const Unit& unit)
{
    return Emitter(unit).header();
}

std::string emitSource(const Unit& unit)
{
    return Emitter(unit).source();
}

}  // namespace zorva::contracts::generator
