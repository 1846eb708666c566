#include "ExpressionTypes.h"

#include "ExpressionScanner.h"
#include "QueryBlock.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zorva::erpdb::sql {

namespace {

// Function results by name, as the statement names them once its names are resolved
// (SYSDATE is ORA_SYSDATE(), a DATE literal ORA_TO_DATE(day)), and the conversions the
// typing pass itself writes (for PostgreSQL also its date arithmetic and number text).
constexpr std::array<std::string_view, 19> kNumberFunctions = {
    "ABS",   "ASCII",      "AVG",    "CEIL", "COUNT",          "DENSE_RANK",       "EXTRACT",
    "FLOOR", "INSTR",      "LENGTH", "MOD",  "MONTHS_BETWEEN", "ORA_DAYS_BETWEEN", "ORA_NUMBER_OF",
    "RANK",  "ROW_NUMBER", "SIGN",   "SUM",  "TO_NUMBER",
};
constexpr std::array<std::string_view, 17> kTextFunctions = {
    "CHR",         "CONCAT",   "INITCAP", "LOWER", "LPAD",  "LTRIM",  "ORA_NUMBER_TEXT",
    "ORA_TO_CHAR", "ORA_USER", "REPLACE", "RPAD",  "RTRIM", "SUBSTR", "TO_CHAR",
    "TRANSLATE",   "TRIM",     "UPPER",
};
constexpr std::array<std::string_view, 9> kDateFunctions = {
    "ADD_MONTHS",  "LAST_DAY",    "NEXT_DAY",       "ORA_ADD_DAYS", "ORA_ROUND_DATE",
    "ORA_SYSDATE", "ORA_TO_DATE", "ORA_TRUNC_DATE", "TO_DATE",
};
// Functions whose result has their first argument's type.
constexpr std::array<std::string_view, 7> kFirstArgumentFunctions = {
    "FIRST_VALUE", "LAG", "LAST_VALUE", "LEAD", "MAX", "MIN", "NULLIF",
};
// Functions whose result has the type of their first typed argument.
constexpr std::array<std::string_view, 4> kFirstTypedFunctions = {"COALESCE", "GREATEST", "LEAST", "NVL"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

OracleType typeOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Number:
        return OracleType::Number;
    case ColumnKind::Date:
        return OracleType::Date;
    case ColumnKind::Text:
        return OracleType::Text;
    default:
        return OracleType::Unknown;
    }
}

[[noreturn]] void inconsistent(OracleType expected, OracleType got)
{
    throw OracleError(932,
                      std::string("inconsistent datatypes: expected ") + typeName(expected) + " got " + typeName(got));
}

// A date in arithmetic other than adding or subtracting days.
void requireNumber(OracleType type)
{
    if (type == OracleType::Date)
        inconsistent(OracleType::Number, type);
}

// The type of a set operator's column from its branches' types.
OracleType combined(OracleType first, OracleType other)
{
    if (isConcrete(first) && isConcrete(other) && first != other)
        throw OracleError(1790, "expression must have same datatype as corresponding expression");
    if (isConcrete(first) || other == OracleType::Null)
        return first;
    if (first == OracleType::Null || isConcrete(other))
        return other;
    return first;
}

// Where a select item ends without its alias; the alias, if any.
std::size_t withoutAlias(const NodeList& level, std::size_t first, std::size_t last, std::string* alias)
{
    if (last >= first + 2 && isWord(level[last - 2], "AS") && isNameNode(level[last - 1])) {
        *alias = level[last - 1].text;
        return last - 2;
    }
    return last;
}

std::vector<Source> blockSources(const NodeList& level, const QueryBlock& block, const Scope& outer,
                                 ExpressionTypes& types)
{
    std::vector<Source> sources;
    for (const TableReference& reference : tableReferences(level, block)) {
        Source source{{}, {}, reference.name, {}};
        const Node& first = level[reference.first];
        if (isSubquery(first)) {
            source.query = types.columnsOf(first, outer);
        } else {
            const std::size_t end = std::min(scan::dottedNameEnd(level, reference.first), reference.last);
            const std::vector<std::string> parts = scan::nameParts(level, reference.first, end);
            if (parts.size() == 1) {
                source.table = parts[0];
                for (const Source& with : outer.withQueries)
                    if (with.name == parts[0])
                        source.query = with.query;
            } else if (parts.size() == 2) {
                source.schema = parts[0];
                source.table = parts[1];
            }
        }
        sources.push_back(std::move(source));
    }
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
    const std::size_t end = scan::dottedNameEnd(level, first);
    const std::vector<std::string> parts = scan::nameParts(level, first, end);
    if (parts.empty() || parts.size() > 2)
        return std::nullopt;
    std::size_t last = end;
    while (last < level.size() && !isWord(level[last], "SET") && !isWord(level[last], "WHERE"))
        ++last;
    Source target{parts.size() == 2 ? parts[0] : std::string(), parts.back(), referenceName(level, first, last), {}};
    return target;
}

Scope inner(const Scope& outer, std::vector<Source> sources)
{
    Scope scope;
    scope.blocks.reserve(outer.blocks.size() + 1);
    scope.blocks.push_back(std::move(sources));
    scope.blocks.insert(scope.blocks.end(), outer.blocks.begin(), outer.blocks.end());
    scope.withQueries = outer.withQueries;
    return scope;
}

}  // namespace

bool isConcrete(OracleType type)
{
    return type == OracleType::Number || type == OracleType::Text || type == OracleType::Date;
}

const char* typeName(OracleType type)
{
    switch (type) {
    case OracleType::Number:
        return "NUMBER";
    case OracleType::Text:
        return "CHAR";
    case OracleType::Date:
        return "DATE";
    default:
        return "-";
    }
}

LevelScopes::LevelScopes(const NodeList& level, const Scope& outer, ExpressionTypes& types) : m_outer(&outer)
{
    // WITH q AS (query), ...: each query sees the ones before it.
    if (!level.empty() && isWord(level[0], "WITH")) {
        m_withQueries = outer;
        for (std::size_t i = 1; i + 2 < level.size() && !isWord(level[i], "SELECT"); ++i)
            if (isNameNode(level[i]) && isWord(level[i + 1], "AS") && isSubquery(level[i + 2]))
                m_withQueries->withQueries.push_back(
                    {{}, level[i].text, level[i].text, types.columnsOf(level[i + 2], *m_withQueries)});
        m_outer = &*m_withQueries;
    }
    for (const QueryBlock& block : findQueryBlocks(level))
        m_blocks.push_back({block.select, block.end, inner(*m_outer, blockSources(level, block, *m_outer, types))});
    if (auto target = dmlTarget(level))
        m_blocks.push_back({0, level.size(), inner(*m_outer, {*target})});
}

const Scope& LevelScopes::at(std::size_t i) const
{
    for (const Block& block : m_blocks)
        if (block.first <= i && i < block.last)
            return block.scope;
    return *m_outer;
}

OracleType ExpressionTypes::ofColumn(const std::string& schema, const std::string& table,
                                     const std::string& column) const
{
    return m_columnKind ? typeOf(m_columnKind(schema, table, column)) : OracleType::Unknown;
}

namespace {

// A column of an inline view or WITH query by name; nothing when it has none of that name.
std::optional<OracleType> columnOfQuery(const QueryColumns& query, const std::string& column,
                                        const ExpressionTypes& types)
{
    for (const QueryColumns::Column& c : query.columns)
        if (c.name == column)
            return c.type;
    for (const Source& table : query.starTables)
        if (const OracleType type = types.ofColumn(table.schema, table.table, column); type != OracleType::Unknown)
            return type;
    return std::nullopt;
}

}  // namespace

OracleType ExpressionTypes::ofNamedColumn(const std::vector<std::string>& parts, const Scope& scope) const
{
    if (parts.empty() || parts.size() > 3)
        return OracleType::Unknown;
    const std::string& column = parts.back();
    if (parts.size() == 3)
        return ofColumn(parts[0], parts[1], column);
    for (const std::vector<Source>& block : scope.blocks) {
        bool unknownSource = false;
        for (const Source& source : block) {
            if (parts.size() == 2 && source.name != parts[0])
                continue;
            if (source.query) {
                if (const auto type = columnOfQuery(*source.query, column, *this))
                    return *type;
                unknownSource = unknownSource || !source.query->complete;
                continue;
            }
            if (source.table.empty()) {
                unknownSource = true;
                continue;
            }
            if (const OracleType type = ofColumn(source.schema, source.table, column); type != OracleType::Unknown)
                return type;
        }
        // A name of this block may be a column no one knows: no guessing further out.
        if (unknownSource)
            return OracleType::Unknown;
    }
    return OracleType::Unknown;
}

OracleType ExpressionTypes::firstTyped(const NodeList& nodes, const Parts& parts, std::size_t first, std::size_t step,
                                       bool withLast, const Scope& scope)
{
    // The first of Number, Text or Date; else a bind variable or unknown type before NULL.
    OracleType result = OracleType::Null;
    const auto consider = [&](const std::pair<std::size_t, std::size_t>& part) {
        const OracleType type = of(nodes, part.first, part.second, scope);
        if (isConcrete(type) || (result != OracleType::Unknown && type != OracleType::Null))
            result = type;
        return isConcrete(type);
    };
    for (std::size_t i = first; i < parts.size(); i += step)
        if (consider(parts[i]))
            return result;
    if (withLast && !parts.empty())
        consider(parts.back());
    return result;
}

ExpressionTypes::Parts commaParts(const NodeList& nodes, std::size_t begin, std::size_t end)
{
    ExpressionTypes::Parts parts;
    if (begin >= end)
        return parts;
    std::size_t first = begin;
    for (std::size_t i = begin; i <= end; ++i)
        if (i == end || nodes[i].kind == Node::Kind::Comma) {
            parts.emplace_back(first, i);
            first = i + 1;
        }
    return parts;
}

ExpressionTypes::Parts commaParts(const NodeList& nodes)
{
    return commaParts(nodes, 0, nodes.size());
}

OracleType ExpressionTypes::ofCall(const std::string& name, const NodeList& arguments, const Scope& scope)
{
    if (among(kNumberFunctions, name))
        return OracleType::Number;
    if (among(kTextFunctions, name))
        return OracleType::Text;
    if (among(kDateFunctions, name))
        return OracleType::Date;
    const std::size_t firstEnd = firstPartEnd(arguments);
    if (among(kFirstArgumentFunctions, name))
        return of(arguments, 0, firstEnd, scope);
    if (name == "TRUNC" || name == "ROUND") {
        const OracleType argument = of(arguments, 0, firstEnd, scope);
        const bool formatText = firstEnd + 2 == arguments.size() && arguments.back().kind == Node::Kind::String;
        return argument == OracleType::Date || (formatText && !isConcrete(argument)) ? OracleType::Date
                                                                                     : OracleType::Number;
    }
    const bool decode = name == "DECODE";
    if (!decode && name != "NVL2" && !among(kFirstTypedFunctions, name))
        return OracleType::Unknown;
    const Parts parts = commaParts(arguments);
    if (decode)  // DECODE(subject, search, result, ..., default)
        return firstTyped(arguments, parts, 2, 2, parts.size() % 2 == 0, scope);
    return firstTyped(arguments, parts, name == "NVL2" ? 1 : 0, 1, false, scope);
}

OracleType ExpressionTypes::ofCase(const Node& group, const Scope& scope)
{
    const NodeList& nodes = group.children;
    Parts results;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!isWord(nodes[i], "THEN") && !isWord(nodes[i], "ELSE"))
            continue;
        std::size_t end = i + 1;
        while (end < nodes.size() && !isWord(nodes[end], "WHEN") && !isWord(nodes[end], "ELSE"))
            ++end;
        results.emplace_back(i + 1, end);
        i = end - 1;
    }
    return firstTyped(nodes, results, 0, 1, false, scope);
}

OracleType ExpressionTypes::ofPrimary(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope)
{
    const Node& node = nodes[first];
    switch (node.kind) {
    case Node::Kind::Number:
        return OracleType::Number;
    case Node::Kind::String:
        return OracleType::Text;
    case Node::Kind::Parameter:
        return OracleType::Parameter;
    case Node::Kind::Case:
        return ofCase(node, scope);
    case Node::Kind::Paren:
        if (last != first + 1)
            return OracleType::Unknown;
        if (isSubquery(node)) {
            const auto columns = columnsOf(node, scope);
            return columns->columns.empty() ? OracleType::Unknown : columns->columns.front().type;
        }
        if (countParts(node.children) != 1)
            return OracleType::Unknown;
        return of(node.children, 0, node.children.size(), scope);
    default:
        break;
    }
    if (isWord(node, "NULL"))
        return OracleType::Null;
    if (isWord(node, "ROWNUM") || isWord(node, "LEVEL"))
        return OracleType::Number;
    const std::size_t nameEnd = scan::dottedNameEnd(nodes, first);
    if (nameEnd == first)
        return OracleType::Unknown;
    if (nameEnd == last)
        return ofNamedColumn(scan::nameParts(nodes, first, last), scope);
    if (nameEnd != first + 1 || nodes[nameEnd].kind != Node::Kind::Paren)
        return OracleType::Unknown;  // a routine, or nothing the scanner reads
    return ofCall(node.text, nodes[nameEnd].children, scope);
}

OracleType ExpressionTypes::ofTerm(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope)
{
    std::size_t start = first;
    while (start < last && (isOperator(nodes[start], "+") || isOperator(nodes[start], "-")))
        ++start;
    const std::size_t primary = scan::primaryEnd(nodes, start);
    if (primary == start || primary > last)
        return OracleType::Unknown;
    const OracleType type = ofPrimary(nodes, start, primary, scope);
    if (start == first && primary == last)
        return type;
    // Signed, or joined by * and /: numbers only.
    requireNumber(type);
    for (std::size_t i = primary; i < last;) {
        const std::size_t next = scan::unaryEnd(nodes, i + 1);
        if (next == i + 1 || next > last)
            return OracleType::Unknown;
        requireNumber(ofTerm(nodes, i + 1, next, scope));
        i = next;
    }
    return OracleType::Number;
}

OracleType ExpressionTypes::of(const NodeList& nodes, std::size_t first, std::size_t last, const Scope& scope)
{
    if (first >= last)
        return OracleType::Unknown;
    std::size_t end = scan::termEnd(nodes, first);
    if (end == first || end > last)
        return OracleType::Unknown;
    OracleType type = ofTerm(nodes, first, end, scope);
    while (end < last) {
        const Node& op = nodes[end];
        const std::size_t next = scan::termEnd(nodes, end + 1);
        if (next == end + 1 || next > last)
            return OracleType::Unknown;
        const OracleType right = ofTerm(nodes, end + 1, next, scope);
        if (isOperator(op, "||")) {
            type = OracleType::Text;
        } else if (isOperator(op, "+") || isOperator(op, "-")) {
            const bool minus = isOperator(op, "-");
            if (type == OracleType::Date && right == OracleType::Date) {
                if (!minus)
                    throw OracleError(975, "date + date not allowed");
                type = OracleType::Number;  // days between
            } else if (type == OracleType::Date || (right == OracleType::Date && !minus)) {
                type = right == OracleType::Unknown || type == OracleType::Unknown ? OracleType::Unknown
                                                                                   : OracleType::Date;
            } else if (right == OracleType::Date) {
                if (type == OracleType::Number)
                    inconsistent(OracleType::Number, OracleType::Date);
                type = OracleType::Unknown;
            } else {
                type = type == OracleType::Unknown || right == OracleType::Unknown ? OracleType::Unknown
                                                                                   : OracleType::Number;
            }
        } else {
            return OracleType::Unknown;
        }
        end = next;
    }
    return type;
}

QueryColumns ExpressionTypes::selectList(const NodeList& level, std::size_t listBegin, std::size_t listEnd,
                                         const std::vector<Source>& sources, const Scope& scope)
{
    QueryColumns result;
    for (const auto& [first, last] : commaParts(level, listBegin, listEnd)) {
        std::string alias;
        const std::size_t end = withoutAlias(level, first, last, &alias);
        if (end > first && isOperator(level[end - 1], "*")) {
            const bool qualified = end - first >= 3;
            for (const Source& source : sources) {
                if (qualified && source.name != level[end - 3].text)
                    continue;
                if (source.query) {
                    const QueryColumns& view = *source.query;
                    result.columns.insert(result.columns.end(), view.columns.begin(), view.columns.end());
                    result.starTables.insert(result.starTables.end(), view.starTables.begin(), view.starTables.end());
                    result.complete = result.complete && view.complete;
                } else {
                    result.starTables.push_back(source);
                    result.complete = false;
                }
            }
            continue;
        }
        if (alias.empty() && scan::dottedNameEnd(level, first) == end && end > first)
            alias = level[end - 1].text;
        result.columns.push_back({std::move(alias), of(level, first, end, scope)});
    }
    return result;
}

std::shared_ptr<const QueryColumns> ExpressionTypes::columnsOf(const NodeList& query, const Scope& outer)
{
    auto result = std::make_shared<QueryColumns>();
    const std::vector<QueryBlock> blocks = findQueryBlocks(query);
    if (blocks.empty()) {
        result->complete = false;
        return result;
    }
    const LevelScopes scopes(query, outer, *this);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const QueryBlock& block = blocks[b];
        const Scope& scope = scopes.at(block.select);
        QueryColumns branch = selectList(query, block.listBegin, block.listEnd(),
                                         scope.blocks.empty() ? std::vector<Source>{} : scope.blocks.front(), scope);
        if (b == 0) {
            *result = std::move(branch);
            continue;
        }
        if (!result->complete || !branch.complete || branch.columns.size() != result->columns.size())
            continue;  // SQLite reports a different number of columns
        for (std::size_t c = 0; c < branch.columns.size(); ++c)
            result->columns[c].type = combined(result->columns[c].type, branch.columns[c].type);
    }
    return result;
}

std::shared_ptr<const QueryColumns> ExpressionTypes::columnsOf(const Node& subquery, const Scope& outer)
{
    // A subquery the translator made up has no place in the text, and is typed each time.
    if (subquery.offset == 0)
        return columnsOf(subquery.children, outer);
    const auto known = m_subqueries.find(subquery.offset);
    if (known != m_subqueries.end())
        return known->second;
    auto columns = columnsOf(subquery.children, outer);
    m_subqueries.emplace(subquery.offset, columns);
    return columns;
}

}  // namespace zorva::erpdb::sql
