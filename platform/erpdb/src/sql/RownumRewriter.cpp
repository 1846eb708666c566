#include "RownumRewriter.h"

#include "ExpressionScanner.h"
#include "QueryBlock.h"
#include "SqlConditions.h"

#include "erpdb/OracleError.h"

#include <algorithm>

namespace zorva::erpdb::sql {

namespace {

[[noreturn]] void unimplemented(const std::string& construct)
{
    throw OracleError(3001, "unimplemented feature: ROWNUM " + construct);
}

// Whether ROWNUM of this level's query stands in [first, last), subqueries aside.
bool mentionsRownum(const NodeList& nodes, std::size_t first, std::size_t last)
{
    for (std::size_t i = first; i < last; ++i) {
        const Node& node = nodes[i];
        if (isWord(node, "ROWNUM") && !(i > 0 && nodes[i - 1].kind == Node::Kind::Dot))
            return true;
        if ((node.kind == Node::Kind::Paren && !isSubquery(node)) || node.kind == Node::Kind::Case)
            if (mentionsRownum(node.children, 0, node.children.size()))
                return true;
    }
    return false;
}

bool mentionsRownum(const NodeList& nodes)
{
    return mentionsRownum(nodes, 0, nodes.size());
}

void numberRows(NodeList& nodes, std::size_t first, std::size_t last)
{
    for (std::size_t i = last; i-- > first;) {
        Node& node = nodes[i];
        if ((node.kind == Node::Kind::Paren && !isSubquery(node)) || node.kind == Node::Kind::Case) {
            numberRows(node.children, 0, node.children.size());
        } else if (isWord(node, "ROWNUM") && !(i > 0 && nodes[i - 1].kind == Node::Kind::Dot)) {
            NodeList rowNumber = {makeWord("ROW_NUMBER"), makeParen({}), makeWord("OVER"), makeParen({})};
            rowNumber.front().leading = node.leading;
            replaceNodes(nodes, i, i + 1, std::move(rowNumber));
        }
    }
}

// A value ROWNUM is compared with: literals, parameters and calls on them, never a
// column of the row, which a limit cannot see.
bool isRowIndependent(const NodeList& nodes)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        if (node.kind == Node::Kind::QuotedName || node.kind == Node::Kind::Dot || isSubquery(node))
            return false;
        if (node.kind == Node::Kind::Word && node.text != "NULL" &&
            !(i + 1 < nodes.size() && nodes[i + 1].kind == Node::Kind::Paren))
            return false;
        if ((node.kind == Node::Kind::Paren || node.kind == Node::Kind::Case) && !isRowIndependent(node.children))
            return false;
    }
    return !nodes.empty();
}

std::string mirrored(const std::string& op)
{
    if (op == "<")
        return ">";
    if (op == ">")
        return "<";
    if (op == "<=")
        return ">=";
    if (op == ">=")
        return "<=";
    return op;
}

bool isComparisonOperator(const Node& node)
{
    static constexpr std::string_view kOperators[] = {"=", "<>", "!=", "^=", "~=", "<", ">", "<=", ">="};
    return node.kind == Node::Kind::Operator &&
           std::find(std::begin(kOperators), std::end(kOperators), node.text) != std::end(kOperators);
}

// Adds the arguments of ORA_ROWNUM_LIMIT for one condition: pairs of operator and value.
void addLimit(const NodeList& condition, std::vector<NodeList>& arguments)
{
    const auto add = [&](std::string op, NodeList value) {
        if (scan::expressionEnd(value, 0) != value.size())
            unimplemented("in this condition");
        if (!isRowIndependent(value))
            unimplemented("compared with a column");
        if (op == "!=" || op == "^=" || op == "~=")
            op = "<>";
        arguments.push_back({makeString(op)});
        arguments.push_back(std::move(value));
    };
    const auto slice = [&](std::size_t first, std::size_t last) {
        return NodeList(condition.begin() + static_cast<std::ptrdiff_t>(first),
                        condition.begin() + static_cast<std::ptrdiff_t>(last));
    };
    if (condition.size() >= 3 && isWord(condition[0], "ROWNUM") && isComparisonOperator(condition[1]))
        return add(condition[1].text, slice(2, condition.size()));
    const std::size_t last = condition.size();
    if (last >= 3 && isWord(condition[last - 1], "ROWNUM") && isComparisonOperator(condition[last - 2]))
        return add(mirrored(condition[last - 2].text), slice(0, last - 2));
    if (last >= 5 && isWord(condition[0], "ROWNUM") && isWord(condition[1], "BETWEEN")) {
        const auto conjunction =
            std::find_if(condition.begin() + 2, condition.end(), [](const Node& n) { return isWord(n, "AND"); });
        if (conjunction != condition.end()) {
            const auto at = static_cast<std::size_t>(conjunction - condition.begin());
            add(">=", slice(2, at));
            return add("<=", slice(at + 1, last));
        }
    }
    unimplemented("in this condition");
}

bool isJoinWord(const Node& node)
{
    return isWord(node, "JOIN") || isWord(node, "NATURAL");
}

// WHERE with ROWNUM: the first rows of the block's only source that pass the other
// conditions, as an inline view under the source's name.
void limitRows(NodeList& level, const QueryBlock& block)
{
    const std::size_t whereEnd = block.clauseEnd(block.where);
    std::vector<NodeList> kept;
    std::vector<NodeList> limits;
    for (NodeList& condition : splitConjuncts(level, block.where + 1, whereEnd)) {
        if (!mentionsRownum(condition))
            kept.push_back(std::move(condition));
        else
            addLimit(condition, limits);
    }
    const std::vector<TableReference> sources = tableReferences(level, block);
    const std::size_t fromEnd = block.clauseEnd(block.from);
    if (sources.size() != 1 || std::any_of(level.begin() + static_cast<std::ptrdiff_t>(block.from),
                                           level.begin() + static_cast<std::ptrdiff_t>(fromEnd),
                                           [](const Node& n) { return isJoinWord(n) || n.kind == Node::Kind::Comma; }))
        unimplemented("condition over a join");
    const TableReference& source = sources.front();

    NodeList inner = {makeWord("SELECT"), makeOperator("*"), makeWord("FROM")};
    inner.insert(inner.end(), level.begin() + static_cast<std::ptrdiff_t>(source.first),
                 level.begin() + static_cast<std::ptrdiff_t>(source.last));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        inner.push_back(makeWord(i == 0 ? "WHERE" : "AND"));
        inner.insert(inner.end(), std::make_move_iterator(kept[i].begin()), std::make_move_iterator(kept[i].end()));
    }
    inner.push_back(makeWord("LIMIT"));
    NodeList limit = makeCall("ORA_ROWNUM_LIMIT", std::move(limits));
    inner.insert(inner.end(), std::make_move_iterator(limit.begin()), std::make_move_iterator(limit.end()));
    // An offset keeps SQLite from merging the view into the outer query, where the outer
    // ORDER BY would choose the rows.
    inner.push_back(makeWord("OFFSET"));
    Node zero;
    zero.kind = Node::Kind::Number;
    zero.text = "0";
    inner.push_back(std::move(zero));

    NodeList replacement = {makeParen(std::move(inner))};
    if (!source.name.empty())
        replacement.push_back(makeQuoted(source.name));
    replaceNodes(level, block.from + 1, whereEnd, std::move(replacement));
}

void rewriteBlock(NodeList& level, const QueryBlock& block)
{
    const std::size_t listEnd = block.listEnd();
    for (const std::size_t clause : {block.groupBy, block.having, block.orderBy})
        if (clause != QueryBlock::none && mentionsRownum(level, clause, block.clauseEnd(clause)))
            unimplemented("in " + level[clause].text + (isWord(level[clause], "HAVING") ? "" : " BY"));
    if (block.from != QueryBlock::none && mentionsRownum(level, block.from, block.clauseEnd(block.from)))
        unimplemented("in FROM");
    // The WHERE clause first: it lies after the select list, which may grow.
    if (block.where != QueryBlock::none && mentionsRownum(level, block.where, block.clauseEnd(block.where)))
        limitRows(level, block);
    numberRows(level, block.listBegin, listEnd);
}

}  // namespace

void rewriteRownum(NodeList& nodes)
{
    forEachLevel(nodes, [](NodeList& level) {
        if (!mentionsRownum(level))
            return;
        const std::vector<QueryBlock> blocks = findQueryBlocks(level);
        // From the last block, so that the earlier blocks' places stay valid.
        for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
            rewriteBlock(level, *block);
    });
    // What no query block took: an UPDATE's or DELETE's own ROWNUM.
    if (mentionsRownum(nodes))
        unimplemented(!nodes.empty() && nodes.front().kind == Node::Kind::Word ? "in " + nodes.front().text
                                                                               : std::string("here"));
}

}  // namespace zorva::erpdb::sql
