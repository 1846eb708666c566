#include "ScalarSubqueries.h"

#include "BuiltinFunctions.h"
#include "QueryBlock.h"

#include <algorithm>
#include <optional>

namespace zorva::erpdb::sql {

namespace {

// Words after which a parenthesised query stands for a value.
bool opensValue(const Node& node)
{
    static constexpr std::string_view kWords[] = {"SELECT",  "DISTINCT", "THEN", "ELSE", "WHEN",  "AND",
                                                  "OR",      "NOT",      "BY",   "SET",  "WHERE", "HAVING",
                                                  "BETWEEN", "RETURN",   "LIKE", "IS",   "ESCAPE"};
    if (node.kind == Node::Kind::Operator || node.kind == Node::Kind::Comma)
        return true;
    if (node.kind != Node::Kind::Word)
        return false;
    for (const std::string_view word : kWords)
        if (node.text == word)
            return true;
    return false;
}

bool inFromClause(const std::vector<QueryBlock>& blocks, std::size_t i)
{
    for (const QueryBlock& block : blocks)
        if (block.from != QueryBlock::none && block.from < i && i < block.clauseEnd(block.from))
            return true;
    return false;
}

bool isScalarPosition(const NodeList& level, std::size_t i, bool topLevel, const std::vector<QueryBlock>& blocks)
{
    if (i + 1 < level.size() && isSetOperator(level[i + 1]))
        return false;
    if (i == 0)
        return !topLevel;  // the first argument of a call, or a value in brackets
    return opensValue(level[i - 1]) && !isSetOperator(level[i - 1]) && !inFromClause(blocks, i);
}

bool isAggregateCall(const NodeList& nodes, std::size_t first, std::size_t last)
{
    if (last != first + 2 || nodes[first].kind != Node::Kind::Word || nodes[first + 1].kind != Node::Kind::Paren ||
        countParts(nodes[first + 1].children) != 1)
        return false;
    return isGroupFunction(nodes[first].text);
}

// The name of the subquery's single column, or nothing when it needs no check or has
// more columns (Oracle's own error then comes from SQLite as it did).
std::optional<std::string> checkedColumn(const NodeList& query)
{
    const std::vector<QueryBlock> blocks = findQueryBlocks(query);
    if (blocks.empty())
        return std::nullopt;
    const QueryBlock& first = blocks.front();
    const std::size_t end = first.listEnd();
    const auto listBegin = query.begin() + static_cast<std::ptrdiff_t>(first.listBegin);
    const auto listEnd = query.begin() + static_cast<std::ptrdiff_t>(end);
    if (end < first.listBegin + 3 ||
        std::any_of(listBegin, listEnd, [](const Node& n) { return n.kind == Node::Kind::Comma; }))
        return std::nullopt;
    const Node& alias = query[end - 1];
    if (alias.kind != Node::Kind::QuotedName || !isWord(query[end - 2], "AS"))
        return std::nullopt;
    if (blocks.size() == 1 && first.groupBy == QueryBlock::none && first.listBegin == first.select + 1 &&
        isAggregateCall(query, first.listBegin, end - 2))
        return std::nullopt;
    return alias.text;
}

void checkLevel(NodeList& level, bool topLevel)
{
    const std::vector<QueryBlock> blocks = findQueryBlocks(level);
    for (std::size_t i = 0; i < level.size(); ++i) {
        Node& node = level[i];
        if (node.kind != Node::Kind::Paren && node.kind != Node::Kind::Case)
            continue;
        checkLevel(node.children, false);
        if (!isSubquery(node) || !isScalarPosition(level, i, topLevel, blocks))
            continue;
        const auto column = checkedColumn(node.children);
        if (!column)
            continue;
        NodeList wrapped = {makeWord("SELECT")};
        NodeList call = makeCall("ORA_SINGLE_ROW", argumentList(NodeList{makeQuoted(*column)}));
        wrapped.insert(wrapped.end(), call.begin(), call.end());
        wrapped.push_back(makeWord("FROM"));
        wrapped.push_back(makeParen(std::move(node.children)));
        node.children = std::move(wrapped);
    }
}

}  // namespace

void checkScalarSubqueries(NodeList& nodes)
{
    checkLevel(nodes, true);
}

}  // namespace zorva::erpdb::sql
