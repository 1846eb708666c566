#include "OracleRefusals.h"

#include "BuiltinFunctions.h"
#include "ExpressionScanner.h"
#include "QueryBlock.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zorva::erpdb::sql {

namespace {

constexpr std::size_t kMaxLiteralBytes = 4000;
// A number literal the database holds at all (a double's range); Oracle's own NUMBER
// literals end below 1E126, but statements rely on larger ones reaching the checks of
// date arithmetic (SYSDATE - 1E300 is ORA-01841).
constexpr long kMaxNumberMagnitude = 308;
constexpr std::size_t kMaxListExpressions = 1000;
constexpr std::size_t kMaxDecodeArguments = 255;

template <typename Visit>
void forEachLevelOf(const NodeList& nodes, Visit&& visit)
{
    for (const Node& node : nodes)
        if (node.kind == Node::Kind::Paren || node.kind == Node::Kind::Case)
            forEachLevelOf(node.children, visit);
    visit(nodes);
}

// The power of ten of a number literal's first significant digit: 1 for "12.5", -2 for
// "0.05", 401 for "1E400"; nothing for zero.
std::optional<long> magnitude(std::string_view literal)
{
    const std::size_t e = literal.find_first_of("eE");
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t i = e + 1;
        const bool negative = i < literal.size() && literal[i] == '-';
        if (i < literal.size() && (literal[i] == '+' || literal[i] == '-'))
            ++i;
        for (; i < literal.size() && std::isdigit(static_cast<unsigned char>(literal[i])); ++i)
            exponent = std::min(exponent * 10 + (literal[i] - '0'), 1'000'000L);
        exponent = negative ? -exponent : exponent;
    }
    const std::string_view mantissa = literal.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    if (firstDigit == std::string_view::npos)
        return std::nullopt;
    const long position =
        firstDigit < point ? static_cast<long>(point - firstDigit) - 1 : -static_cast<long>(firstDigit - point);
    return exponent + position;
}

void checkLiteralsAndLists(const NodeList& level)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        const Node& node = level[i];
        if (node.kind == Node::Kind::String && node.text.size() > kMaxLiteralBytes)
            throw OracleError(1704, "string literal too long");
        if (node.kind == Node::Kind::Number && magnitude(node.text).value_or(0) > kMaxNumberMagnitude)
            throw OracleError(1426, "numeric overflow");
        const bool beforeList = i + 1 < level.size() && level[i + 1].kind == Node::Kind::Paren;
        if (!beforeList || isSubquery(level[i + 1]))
            continue;
        const std::size_t parts = countParts(level[i + 1].children);
        if (isWord(node, "IN") && parts > kMaxListExpressions)
            throw OracleError(1795, "maximum number of expressions in a list is 1000");
        const bool qualified = i > 0 && level[i - 1].kind == Node::Kind::Dot;
        if (isWord(node, "DECODE") && !qualified && parts > kMaxDecodeArguments)
            throw OracleError(939, "too many arguments for function");
    }
}

// The select items of a block, as [first, last) ranges.
std::vector<std::pair<std::size_t, std::size_t>> selectItems(const NodeList& level, const QueryBlock& block)
{
    std::vector<std::pair<std::size_t, std::size_t>> items;
    std::size_t first = block.listBegin;
    const std::size_t end = block.listEnd();
    for (std::size_t i = first; i <= end; ++i)
        if (i == end || level[i].kind == Node::Kind::Comma) {
            items.emplace_back(first, i);
            first = i + 1;
        }
    return items;
}

// Where the expression of a select item ends, before its alias; nothing for an item this
// check does not follow.
std::optional<std::size_t> expressionEndOf(const NodeList& level, std::size_t first, std::size_t last)
{
    const std::size_t end = scan::expressionEnd(level, first, true);
    if (end == last || (end + 1 == last && isNameNode(level[end])) ||
        (end + 2 == last && isWord(level[end], "AS") && isNameNode(level[end + 1])))
        return end;
    return std::nullopt;
}

void checkSelectList(const NodeList& level, const QueryBlock& block)
{
    const auto items = selectItems(level, block);
    for (std::size_t k = 0; k < items.size() && items.size() > 1; ++k) {
        const auto [first, last] = items[k];
        if (last == first + 1 && isOperator(level[first], "*"))
            throw k == 0 ? OracleError(923, "FROM keyword not found where expected")
                         : OracleError(936, "missing expression");
    }
}

void checkTableAliases(const NodeList& level, const QueryBlock& block)
{
    if (block.from == QueryBlock::none)
        return;
    for (std::size_t i = block.from + 1; i < block.clauseEnd(block.from); ++i)
        if (isWord(level[i], "AS"))
            throw OracleError(933, "SQL command not properly ended");
}

bool isComparison(const Node& node)
{
    static constexpr std::array<std::string_view, 9> kComparisons = {"=", "<>", "!=", "^=", "~=", "<", ">", "<=", ">="};
    return node.kind == Node::Kind::Operator &&
           std::find(kComparisons.begin(), kComparisons.end(), node.text) != kComparisons.end();
}

bool makesCondition(const NodeList& level, std::size_t i)
{
    const Node& node = level[i];
    if (isComparison(node))
        return true;
    if (node.kind != Node::Kind::Word)
        return false;
    static constexpr std::array<std::string_view, 7> kConditionWords = {"BETWEEN", "EXISTS", "IN",         "IS",
                                                                        "LIKE",    "LNNVL",  "REGEXP_LIKE"};
    return std::find(kConditionWords.begin(), kConditionWords.end(), node.text) != kConditionWords.end();
}

void checkCondition(const NodeList& level, std::size_t first, std::size_t last);

// One operand of AND and OR: a comparison, a condition word, or a condition in brackets.
void checkConditionPart(const NodeList& level, std::size_t first, std::size_t last)
{
    while (first < last && isWord(level[first], "NOT"))
        ++first;
    if (first == last)
        return;  // malformed: reported by the syntax checks
    if (last == first + 1 && level[first].kind == Node::Kind::Paren && !isSubquery(level[first]))
        return checkCondition(level[first].children, 0, level[first].children.size());
    for (std::size_t i = first; i < last; ++i)
        if (makesCondition(level, i))
            return;
    throw OracleError(920, "invalid relational operator");
}

void checkCondition(const NodeList& level, std::size_t first, std::size_t last)
{
    std::size_t partStart = first;
    bool inBetween = false;  // the next AND belongs to BETWEEN
    for (std::size_t i = first; i <= last; ++i) {
        if (i < last && isWord(level[i], "BETWEEN")) {
            inBetween = true;
        } else if (i < last && inBetween && isWord(level[i], "AND")) {
            inBetween = false;
        } else if (i == last || isWord(level[i], "AND") || isWord(level[i], "OR")) {
            checkConditionPart(level, partStart, i);
            partStart = i + 1;
        }
    }
}

void checkConditions(const NodeList& level, const std::vector<QueryBlock>& blocks)
{
    for (const QueryBlock& block : blocks)
        for (const std::size_t clause : {block.where, block.having})
            if (clause != QueryBlock::none)
                checkCondition(level, clause + 1, block.clauseEnd(clause));
    if (blocks.empty() && !level.empty() && (isWord(level[0], "UPDATE") || isWord(level[0], "DELETE"))) {
        const auto where = std::find_if(level.begin(), level.end(), [](const Node& n) { return isWord(n, "WHERE"); });
        if (where != level.end())
            checkCondition(level, static_cast<std::size_t>(where - level.begin()) + 1, level.size());
    }
}

// Nodes as one text, to tell whether two expressions are written alike.
std::string canonical(const NodeList& nodes, std::size_t first, std::size_t last)
{
    std::string text;
    for (std::size_t i = first; i < last; ++i) {
        const Node& node = nodes[i];
        if (node.kind == Node::Kind::Paren)
            text += "(" + canonical(node.children, 0, node.children.size()) + ")";
        else if (node.kind == Node::Kind::Case)
            text += "CASE " + canonical(node.children, 0, node.children.size()) + " END";
        else if (node.kind == Node::Kind::String)
            text += "'" + node.text + "'";
        else if (node.kind == Node::Kind::QuotedName)
            text += "\"" + node.text + "\"";
        else
            text += node.text;
        text += ' ';
    }
    return text;
}

bool isPseudoColumn(const std::string& name)
{
    static const std::set<std::string, std::less<>> kPseudoColumns = {"LEVEL",   "NULL", "ROWID", "ROWNUM",
                                                                      "SYSDATE", "UID",  "USER"};
    return kPseudoColumns.count(name) > 0;
}

// What the column references of an expression are, outside group functions, subqueries
// and parts written as a GROUP BY expression.
class GroupingScan {
public:
    explicit GroupingScan(const std::set<std::string>& grouped) : m_grouped(grouped) {}

    std::vector<std::string> columns;
    bool aggregate = false;
    bool analytic = false;

    void scan(const NodeList& nodes, std::size_t first, std::size_t last)
    {
        for (std::size_t i = first; i < last;)
            i = scanAt(nodes, i, last);
    }

private:
    std::size_t scanAt(const NodeList& nodes, std::size_t i, std::size_t last)
    {
        const Node& node = nodes[i];
        if (node.kind == Node::Kind::Paren || node.kind == Node::Kind::Case) {
            if (!isSubquery(node) && !m_grouped.count(canonical(nodes, i, i + 1)) &&
                !m_grouped.count(canonical(node.children, 0, node.children.size())))
                scan(node.children, 0, node.children.size());
            return i + 1;
        }
        if (!isOperandName(node) || (i > 0 && nodes[i - 1].kind == Node::Kind::Dot))
            return i + 1;
        const std::size_t nameEnd = scan::dottedNameEnd(nodes, i);
        const bool call = nameEnd < nodes.size() && nodes[nameEnd].kind == Node::Kind::Paren;
        if (call) {
            if (nameEnd + 1 < nodes.size() && isWord(nodes[nameEnd + 1], "OVER"))
                analytic = true;
            else if (nameEnd == i + 1 && isGroupFunction(node.text))
                aggregate = true;
            else if (!m_grouped.count(canonical(nodes, i, nameEnd + 1)))
                scan(nodes[nameEnd].children, 0, nodes[nameEnd].children.size());
            return nameEnd + 1;
        }
        // A type after AS (CAST), a field before FROM (EXTRACT), DATE before its literal.
        const bool notColumn =
            (i > 0 && isWord(nodes[i - 1], "AS")) ||
            (nameEnd < last && (isWord(nodes[nameEnd], "FROM") || nodes[nameEnd].kind == Node::Kind::String)) ||
            (nameEnd == i + 1 && node.kind == Node::Kind::Word && isPseudoColumn(node.text));
        if (!notColumn && !m_grouped.count(canonical(nodes, i, nameEnd)))
            columns.push_back(scan::joinedName(nodes, i, nameEnd));
        return nameEnd;
    }

    const std::set<std::string>& m_grouped;
};

std::string lastPart(const std::string& name)
{
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// A column stands for a grouped one written with or without its table's name.
bool isGroupedColumn(const std::string& column, const std::vector<std::string>& groupedColumns)
{
    return std::any_of(groupedColumns.begin(), groupedColumns.end(), [&](const std::string& grouped) {
        const bool oneUnqualified = column.find('.') == std::string::npos || grouped.find('.') == std::string::npos;
        return column == grouped || (oneUnqualified && lastPart(column) == lastPart(grouped));
    });
}

void checkGrouping(const NodeList& level, const QueryBlock& block)
{
    std::set<std::string> grouped;
    std::vector<std::string> groupedColumns;
    if (block.groupBy != QueryBlock::none) {
        const std::size_t end = block.clauseEnd(block.groupBy);
        std::size_t first = block.groupBy + 2;
        for (std::size_t i = first; i <= end; ++i) {
            if (i < end && level[i].kind != Node::Kind::Comma)
                continue;
            grouped.insert(canonical(level, first, i));
            if (first < i && scan::dottedNameEnd(level, first) == i)
                groupedColumns.push_back(scan::joinedName(level, first, i));
            first = i + 1;
        }
    }
    const auto items = selectItems(level, block);
    std::vector<GroupingScan> scans;
    bool aggregate = block.groupBy != QueryBlock::none || block.having != QueryBlock::none;
    for (const auto& [first, last] : items) {
        scans.emplace_back(grouped);
        const auto end = expressionEndOf(level, first, last);
        if (!end)
            return;  // an item this check does not follow: leave the query to the database
        if (!grouped.count(canonical(level, first, *end)))
            scans.back().scan(level, first, *end);
        if (scans.back().analytic)
            return;
        aggregate = aggregate || scans.back().aggregate;
    }
    if (!aggregate)
        return;
    for (const GroupingScan& item : scans)
        for (const std::string& column : item.columns)
            if (!isGroupedColumn(column, groupedColumns))
                throw block.groupBy == QueryBlock::none ? OracleError(937, "not a single-group group function")
                                                        : OracleError(979, "not a GROUP BY expression");
}

// Names given to WITH queries anywhere in the statement: "NAME AS (SELECT ...)", also with
// a column list.
std::set<std::string> withQueryNames(const NodeList& nodes)
{
    std::set<std::string> names;
    forEachLevelOf(nodes, [&](const NodeList& level) {
        for (std::size_t i = 0; i + 2 < level.size(); ++i) {
            const std::size_t as = level[i + 1].columnList ? i + 2 : i + 1;
            if (isOperandName(level[i]) && as + 1 < level.size() && isWord(level[as], "AS") &&
                isSubquery(level[as + 1]))
                names.insert(level[i].text);
        }
    });
    return names;
}

struct TableName {
    std::string schema, table;
};

// The stored tables a block reads, or nothing when one of them is an inline view or a
// WITH query, whose columns the catalogue does not know.
std::optional<std::vector<TableName>> storedTables(const NodeList& level, const QueryBlock& block,
                                                   const std::set<std::string>& withNames)
{
    std::vector<TableName> tables;
    for (const TableReference& reference : tableReferences(level, block)) {
        const std::size_t nameEnd = scan::dottedNameEnd(level, reference.first);
        const std::vector<std::string> parts = scan::nameParts(level, reference.first, nameEnd);
        if (parts.empty() || parts.size() > 2 || (parts.size() == 1 && withNames.count(parts[0])))
            return std::nullopt;
        tables.push_back(parts.size() == 2 ? TableName{parts[0], parts[1]} : TableName{"", parts[0]});
    }
    return tables;
}

void checkAliasesInWhere(const NodeList& level, const QueryBlock& block, const ColumnKindLookup& columnKind,
                         const std::set<std::string>& withNames)
{
    if (block.where == QueryBlock::none || block.from == QueryBlock::none)
        return;
    std::set<std::string> aliases;
    for (const auto& [first, last] : selectItems(level, block))
        if (const auto end = expressionEndOf(level, first, last); end && *end < last)
            aliases.insert(level[last - 1].text);
    if (aliases.empty())
        return;
    const auto tables = storedTables(level, block, withNames);
    if (!tables)
        return;
    const auto isColumn = [&](const std::string& name) {
        return std::any_of(tables->begin(), tables->end(), [&](const TableName& t) {
            return columnKind(t.schema, t.table, name) != ColumnKind::Unknown;
        });
    };
    const auto check = [&](const NodeList& nodes, std::size_t first, std::size_t last, const auto& self) -> void {
        for (std::size_t i = first; i < last; ++i) {
            const Node& node = nodes[i];
            if (node.kind == Node::Kind::Paren || node.kind == Node::Kind::Case) {
                if (!isSubquery(node))
                    self(node.children, 0, node.children.size(), self);
                continue;
            }
            const bool partOfName = (i > 0 && nodes[i - 1].kind == Node::Kind::Dot) ||
                                    (i + 1 < nodes.size() &&
                                     (nodes[i + 1].kind == Node::Kind::Dot || nodes[i + 1].kind == Node::Kind::Paren));
            if (isOperandName(node) && !partOfName && aliases.count(node.text) && !isColumn(node.text))
                throw OracleError(904, "\"" + node.text + "\": invalid identifier");
        }
    };
    check(level, block.where + 1, block.clauseEnd(block.where), check);
}

}  // namespace

void rejectWhatOracleRefuses(const NodeList& nodes, const ColumnKindLookup& columnKind)
{
    const std::set<std::string> withNames = withQueryNames(nodes);
    forEachLevelOf(nodes, [&](const NodeList& level) {
        checkLiteralsAndLists(level);
        const std::vector<QueryBlock> blocks = findQueryBlocks(level);
        checkConditions(level, blocks);
        for (const QueryBlock& block : blocks) {
            checkSelectList(level, block);
            checkTableAliases(level, block);
            checkGrouping(level, block);
            if (columnKind)
                checkAliasesInWhere(level, block, columnKind, withNames);
        }
    });
}

}  // namespace zorva::erpdb::sql
