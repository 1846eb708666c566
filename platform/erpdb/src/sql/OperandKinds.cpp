#include "OperandKinds.h"

#include "DateExpressions.h"
#include "ExpressionScanner.h"
#include "QueryBlock.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zorva::erpdb::sql {

namespace {

constexpr std::array<std::string_view, 22> kNumberFunctions = {
    "ABS",
    "AVG",
    "COUNT",
    "DENSE_RANK",
    "ORA_ASCII",
    "ORA_CEIL",
    "ORA_DIV",
    "ORA_EXTRACT",
    "ORA_FLOOR",
    "ORA_INSTR",
    "ORA_LENGTH",
    "ORA_MOD",
    "ORA_MONTHS_BETWEEN",
    "ORA_NUMBER_OF",
    "ORA_NZ",
    "ORA_ROUND",
    "ORA_SIGN",
    "ORA_TO_NUMBER",
    "ORA_TRUNC",
    "RANK",
    "ROW_NUMBER",
    "SUM",
};
constexpr std::array<std::string_view, 15> kTextFunctions = {
    "ORA_CHR",   "ORA_CONCAT", "ORA_INITCAP", "ORA_LOWER",     "ORA_LPAD", "ORA_LTRIM", "ORA_REPLACE", "ORA_RPAD",
    "ORA_RTRIM", "ORA_SUBSTR", "ORA_TO_CHAR", "ORA_TRANSLATE", "ORA_TRIM", "ORA_UPPER", "ORA_USER",
};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

Scope inner(const Scope& outer, std::vector<Source> sources)
{
    Scope scope{std::move(sources)};
    scope.insert(scope.end(), outer.begin(), outer.end());
    return scope;
}

std::vector<Source> blockSources(const NodeList& level, const QueryBlock& block)
{
    std::vector<Source> sources;
    for (const TableReference& reference : tableReferences(level, block))
        sources.push_back(sourceAt(level, reference.first, reference.last, reference.name));
    return sources;
}

// The table an UPDATE or DELETE works on.
std::optional<Source> dmlTarget(const NodeList& level)
{
    if (level.empty() || !(isWord(level[0], "UPDATE") || isWord(level[0], "DELETE")))
        return std::nullopt;
    std::size_t first = 1;
    if (first < level.size() && isWord(level[first], "FROM"))
        ++first;
    std::size_t last = first;
    while (last < level.size() && !isWord(level[last], "SET") && !isWord(level[last], "WHERE"))
        ++last;
    if (first >= last)
        return std::nullopt;
    return sourceAt(level, first, last, referenceName(level, first, last));
}

Holds holdsOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Number:
        return Holds::Number;
    case ColumnKind::Date:
        return Holds::Date;
    case ColumnKind::Text:
        return Holds::Text;
    default:
        return Holds::Unknown;
    }
}

}  // namespace

Source sourceAt(const NodeList& level, std::size_t first, std::size_t last, std::string name)
{
    Source source{{}, {}, std::move(name)};
    if (isSubquery(level[first]))
        return source;
    const std::size_t end = std::min(scan::dottedNameEnd(level, first), last);
    const std::vector<std::string> parts = scan::nameParts(level, first, end);
    if (parts.size() == 1) {
        source.table = parts[0];
    } else if (parts.size() == 2) {
        source.schema = parts[0];
        source.table = parts[1];
    }
    return source;
}

LevelScopes::LevelScopes(const NodeList& level, const Scope& outer) : m_outer(outer)
{
    for (const QueryBlock& block : findQueryBlocks(level))
        m_blocks.push_back({block.select, block.end, inner(outer, blockSources(level, block))});
    if (auto target = dmlTarget(level))
        m_blocks.push_back({0, level.size(), inner(outer, {*target})});
}

const Scope& LevelScopes::at(std::size_t i) const
{
    for (const Block& block : m_blocks)
        if (block.first <= i && i < block.last)
            return block.scope;
    return m_outer;
}

Holds OperandKinds::ofColumn(const std::string& schema, const std::string& table, const std::string& column) const
{
    return m_columnKind ? holdsOf(m_columnKind(schema, table, column)) : Holds::Unknown;
}

Holds OperandKinds::ofNamedColumn(const std::vector<std::string>& parts, const Scope& scope) const
{
    if (!m_columnKind || parts.empty() || parts.size() > 3)
        return Holds::Unknown;
    const std::string& column = parts.back();
    if (parts.size() == 3)
        return holdsOf(m_columnKind(parts[0], parts[1], column));
    for (const std::vector<Source>& block : scope) {
        bool unknownSource = false;
        for (const Source& source : block) {
            if (parts.size() == 2 && source.name != parts[0])
                continue;
            if (source.table.empty()) {
                unknownSource = true;
                continue;
            }
            if (const ColumnKind kind = m_columnKind(source.schema, source.table, column); kind != ColumnKind::Unknown)
                return holdsOf(kind);
        }
        // A name of this block may be a column of its inline view: no guessing further out.
        if (unknownSource)
            return Holds::Unknown;
    }
    return Holds::Unknown;
}

Holds OperandKinds::ofPrimary(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope) const
{
    const Node& node = nodes[first];
    switch (node.kind) {
    case Node::Kind::Number:
        return Holds::Number;
    case Node::Kind::String:
        return Holds::Text;
    case Node::Kind::Parameter:
        return Holds::Parameter;
    case Node::Kind::Paren:
        if (isSubquery(node) || last != first + 1 || countParts(node.children) != 1)
            return Holds::Unknown;
        return of(node.children, 0, node.children.size(), scope);
    default:
        break;
    }
    const std::size_t nameEnd = scan::dottedNameEnd(nodes, first);
    if (nameEnd == first)
        return Holds::Unknown;
    if (nameEnd == last)
        return ofNamedColumn(scan::nameParts(nodes, first, last), scope);
    if (nameEnd + 1 != last || nodes[nameEnd].kind != Node::Kind::Paren || nameEnd != first + 1)
        return Holds::Unknown;
    const std::string& function = node.text;
    const NodeList& arguments = nodes[nameEnd].children;
    // TRUNC and ROUND of a date column, which the function rewrite could not tell.
    if ((function == "ORA_TRUNC" || function == "ORA_ROUND") &&
        of(arguments, 0, firstPartEnd(arguments), scope) == Holds::Date)
        return Holds::Date;
    if (among(kNumberFunctions, function))
        return Holds::Number;
    if (among(kTextFunctions, function))
        return Holds::Text;
    if (function == "MAX" || function == "MIN" || function == "COALESCE")
        return of(arguments, 0, firstPartEnd(arguments), scope);
    return Holds::Unknown;
}

Holds OperandKinds::ofTerm(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope) const
{
    const std::size_t unary = scan::unaryEnd(nodes, first);
    if (unary != last || nodes[first].kind == Node::Kind::Operator)
        return Holds::Number;  // signed, or joined by * and /
    return ofPrimary(nodes, first, last, scope);
}

Holds OperandKinds::of(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope) const
{
    if (first >= last)
        return Holds::Unknown;
    if (isDateExpression(nodes, first, last))
        return Holds::Date;
    const std::size_t firstEnd = scan::termEnd(nodes, first);
    if (firstEnd == first || firstEnd > last)
        return Holds::Unknown;
    const Holds leading = ofTerm(nodes, first, firstEnd, scope);
    if (firstEnd == last)
        return leading;
    bool dateMinusDate = false;
    for (std::size_t i = firstEnd; i < last;) {
        if (isOperator(nodes[i], "||"))
            return Holds::Text;
        if (!isOperator(nodes[i], "+") && !isOperator(nodes[i], "-"))
            return Holds::Unknown;
        const std::size_t next = scan::termEnd(nodes, i + 1);
        if (next == i + 1 || next > last)
            return Holds::Unknown;
        if (isOperator(nodes[i], "-") && ofTerm(nodes, i + 1, next, scope) == Holds::Date)
            dateMinusDate = true;
        i = next;
    }
    return leading == Holds::Date && !dateMinusDate ? Holds::Date : Holds::Number;
}

}  // namespace zorva::erpdb::sql
