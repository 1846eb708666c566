#include "OuterJoinRewriter.h"

#include "ExpressionScanner.h"
#include "QueryBlock.h"
#include "SqlConditions.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>

namespace zorva::erpdb::sql {

namespace {

struct FromItem {
    NodeList nodes;
    std::optional<std::string> name;  // alias, or table name without schema
};

struct Condition {
    NodeList nodes;
    std::optional<std::string> outerTable;  // the table its (+) marks
};

// Calls `visit(level, index)` for every node of a condition, inside groups too but not
// inside subqueries, which are query blocks of their own.
template <typename Visit>
void forEachNode(NodeList& level, Visit&& visit)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if ((level[i].kind == Node::Kind::Paren || level[i].kind == Node::Kind::Case) && !isSubquery(level[i]))
            forEachNode(level[i].children, visit);
        visit(level, i);
    }
}

// The qualifier of the column a "(+)" at `mark` follows: "T" for "S.T.C(+)".
std::string markedTable(const NodeList& level, std::size_t mark)
{
    std::size_t first = mark;
    if (first > 0 && isNameNode(level[first - 1])) {
        --first;
        while (first >= 2 && level[first - 1].kind == Node::Kind::Dot && isNameNode(level[first - 2]))
            first -= 2;
    }
    const std::vector<std::string> parts = scan::nameParts(level, first, mark);
    if (parts.empty())
        throw OracleError(30563, "outer join operator (+) is not allowed here");
    if (parts.size() < 2)
        throw OracleError(3001, "unimplemented feature: outer join on the unqualified column " + parts.front());
    return parts[parts.size() - 2];
}

Condition classify(NodeList nodes)
{
    Condition condition;
    std::set<std::string> marked;
    bool hasOr = false;
    forEachNode(nodes, [&](NodeList& level, std::size_t i) {
        if (isWord(level[i], "OR"))
            hasOr = true;
        if (isOuterJoinMark(level[i]))
            marked.insert(markedTable(level, i));
    });
    if (!marked.empty() && hasOr)
        throw OracleError(1719, "outer join operator (+) not allowed in operand of OR or IN");
    if (marked.size() > 1)
        throw OracleError(1468, "a predicate may reference only one outer-joined table");
    if (!marked.empty())
        condition.outerTable = *marked.begin();
    condition.nodes = std::move(nodes);
    return condition;
}

void removeMarks(NodeList& nodes)
{
    for (std::size_t i = nodes.size(); i-- > 0;) {
        if (isOuterJoinMark(nodes[i]))
            eraseNodes(nodes, i, i + 1);
        else if ((nodes[i].kind == Node::Kind::Paren || nodes[i].kind == Node::Kind::Case) && !isSubquery(nodes[i]))
            removeMarks(nodes[i].children);
    }
}

// Names of the tables a condition refers to by qualified columns.
std::set<std::string> referencedTables(NodeList& nodes)
{
    std::set<std::string> tables;
    forEachLevel(nodes, [&](NodeList& level) {
        for (std::size_t i = 0; i < level.size(); ++i) {
            if (!isNameNode(level[i]) || (i > 0 && level[i - 1].kind == Node::Kind::Dot))
                continue;
            const std::vector<std::string> parts = scan::nameParts(level, i, scan::dottedNameEnd(level, i));
            if (parts.size() >= 2)
                tables.insert(parts[parts.size() - 2]);
        }
    });
    return tables;
}

// Outer-joined items in an order where each one's ON clause names only tables before it.
std::vector<std::size_t> joinOrder(const std::vector<FromItem>& items, const std::vector<bool>& isOuter,
                                   std::vector<Condition>& conditions)
{
    std::vector<std::set<std::string>> needs(items.size());
    for (Condition& condition : conditions)
        if (condition.outerTable)
            for (std::size_t k = 0; k < items.size(); ++k)
                if (items[k].name == condition.outerTable) {
                    needs[k] = referencedTables(condition.nodes);
                    needs[k].erase(*condition.outerTable);
                }
    std::vector<std::size_t> order;
    std::set<std::string> pending;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (isOuter[k])
            pending.insert(*items[k].name);
    while (!pending.empty()) {
        bool placed = false;
        for (std::size_t k = 0; k < items.size() && !placed; ++k) {
            if (!isOuter[k] || !pending.count(*items[k].name))
                continue;
            const bool ready = std::none_of(needs[k].begin(), needs[k].end(),
                                            [&](const std::string& t) { return pending.count(t) > 0; });
            if (ready) {
                order.push_back(k);
                pending.erase(*items[k].name);
                placed = true;
            }
        }
        if (!placed)
            throw OracleError(1416, "two tables cannot be outer-joined to each other");
    }
    return order;
}

NodeList joinConditions(const std::vector<const NodeList*>& parts)
{
    NodeList joined;
    for (const NodeList* part : parts) {
        if (!joined.empty())
            joined.push_back(makeWord("AND"));
        joined.insert(joined.end(), part->begin(), part->end());
    }
    return joined;
}

// "SELECT *" lists the tables in FROM order; keep Oracle's order after moving tables.
void expandStar(NodeList& level, const QueryBlock& block, const std::vector<FromItem>& items)
{
    for (std::size_t i = block.listBegin; i < block.listEnd(); ++i) {
        const bool bareStar =
            isOperator(level[i], "*") && (i == block.listBegin || level[i - 1].kind == Node::Kind::Comma);
        if (!bareStar)
            continue;
        std::vector<NodeList> stars;
        for (const FromItem& item : items) {
            if (!item.name)
                throw OracleError(3001, "unimplemented feature: * over an outer join with an unnamed inline view");
            stars.push_back({makeQuoted(*item.name), makeDot(), makeOperator("*")});
        }
        replaceNodes(level, i, i + 1, joinWithCommas(std::move(stars)));
        return;
    }
}

bool hasMark(const NodeList& level, std::size_t first, std::size_t last)
{
    for (std::size_t i = first; i < last; ++i) {
        const Node& node = level[i];
        if (isOuterJoinMark(node))
            return true;
        if ((node.kind == Node::Kind::Paren || node.kind == Node::Kind::Case) && !isSubquery(node) &&
            hasMark(node.children, 0, node.children.size()))
            return true;
    }
    return false;
}

void rewriteBlock(NodeList& level, const QueryBlock& block)
{
    const std::size_t whereBegin = block.where + 1, whereEnd = block.clauseEnd(block.where);
    if (!hasMark(level, whereBegin, whereEnd))
        return;
    std::vector<Condition> conditions;
    bool anyMark = false;
    for (NodeList& part : splitConjuncts(level, whereBegin, whereEnd)) {
        conditions.push_back(classify(std::move(part)));
        anyMark = anyMark || conditions.back().outerTable.has_value();
    }
    if (!anyMark || block.from == QueryBlock::none)
        return;

    // The FROM list is rebuilt from its own nodes, moved rather than copied: inline views
    // can be large.
    const std::size_t fromBegin = block.from + 1, fromEnd = block.clauseEnd(block.from);
    std::vector<FromItem> items;
    for (NodeList& part :
         splitAtCommas(NodeList(std::make_move_iterator(level.begin() + static_cast<std::ptrdiff_t>(fromBegin)),
                                std::make_move_iterator(level.begin() + static_cast<std::ptrdiff_t>(fromEnd))))) {
        if (std::any_of(part.begin(), part.end(), [](const Node& n) { return isWord(n, "JOIN"); }))
            throw OracleError(25156, "old style outer join (+) cannot be used with ANSI joins");
        std::string name = referenceName(part, 0, part.size());
        items.push_back({std::move(part), name.empty() ? std::nullopt : std::optional<std::string>(name)});
    }

    std::vector<bool> isOuter(items.size(), false);
    for (const Condition& condition : conditions) {
        if (!condition.outerTable)
            continue;
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&](const FromItem& item) { return item.name == condition.outerTable; });
        if (found == items.end())
            throw OracleError(904, "\"" + *condition.outerTable + "\": invalid identifier");
        isOuter[static_cast<std::size_t>(found - items.begin())] = true;
    }
    for (Condition& condition : conditions)
        removeMarks(condition.nodes);
    // A lone table marked against constants is an inner join with a filter.
    if (items.size() == 1)
        isOuter.front() = false;

    const auto outerItem = [&](const Condition& condition) -> std::optional<std::size_t> {
        for (std::size_t k = 0; condition.outerTable && k < items.size(); ++k)
            if (isOuter[k] && items[k].name == condition.outerTable)
                return k;
        return std::nullopt;
    };

    std::vector<std::size_t> order;
    std::vector<NodeList> inner;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (!isOuter[k]) {
            inner.push_back(std::move(items[k].nodes));
            order.push_back(k);
        }
    NodeList from = joinWithCommas(std::move(inner));
    std::vector<const NodeList*> remaining;
    for (const Condition& condition : conditions)
        if (!outerItem(condition))
            remaining.push_back(&condition.nodes);
    for (const std::size_t k : joinOrder(items, isOuter, conditions)) {
        std::vector<const NodeList*> on;
        for (const Condition& condition : conditions)
            if (outerItem(condition) == k)
                on.push_back(&condition.nodes);
        from.push_back(makeWord("LEFT"));
        from.push_back(makeWord("JOIN"));
        std::move(items[k].nodes.begin(), items[k].nodes.end(), std::back_inserter(from));
        from.push_back(makeWord("ON"));
        const NodeList onClause = joinConditions(on);
        from.insert(from.end(), onClause.begin(), onClause.end());
        order.push_back(k);
    }

    // WHERE lies after FROM: replace it first so that FROM's indices stay valid. Both are
    // made of the replaced nodes themselves, so their comments stay.
    NodeList where = joinConditions(remaining);
    if (!where.empty())
        where.insert(where.begin(), level[block.where]);
    replaceNodes(level, block.where, whereEnd, std::move(where));
    replaceNodes(level, fromBegin, fromEnd, std::move(from));
    if (!std::is_sorted(order.begin(), order.end()))
        expandStar(level, block, items);
}

}  // namespace

void rewriteOuterJoins(NodeList& nodes)
{
    forEachLevel(nodes, [](NodeList& level) {
        const std::vector<QueryBlock> blocks = findQueryBlocks(level);
        for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
            if (block->where != QueryBlock::none)
                rewriteBlock(level, *block);
    });
    // Any mark left is outside a WHERE clause of a query.
    forEachLevel(nodes, [](NodeList& level) {
        for (const Node& node : level)
            if (isOuterJoinMark(node))
                throw OracleError(30563, "outer join operator (+) is not allowed here");
    });
}

}  // namespace zorva::erpdb::sql
