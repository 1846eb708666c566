/*
 * Reshapes a statement's node list in place into forms SQLite accepts. shapeDml adds the FROM and
 * AS keywords around a DELETE or UPDATE target and marks an INSERT column list. shapeQuery removes
 * parentheses around a whole query and turns a parenthesised member of a compound query into a
 * SELECT * FROM over it. emptyTextToNull turns every '' into NULL, at every nesting level.
 */
#include "StatementShape.h"

#include "ExpressionScanner.h"
#include "QueryBlock.h"

#include "erpdb/OracleError.h"

#include <utility>

namespace zorva::erpdb::sql {

namespace {

bool isAlias(const NodeList& nodes, std::size_t i)
{
    // The index is bounds-checked, so callers may pass the position just past the target name even
    // when the statement ends there.
    return i < nodes.size() && isOperandName(nodes[i]);
}

void insertAt(NodeList& nodes, std::size_t i, Node node)
{
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(i), std::move(node));
}

} // namespace

void shapeDml(NodeList& nodes)
{
    if (nodes.empty())
        return;
    if (isWord(nodes[0], "DELETE")) {
        // "DELETE t" becomes "DELETE FROM t", so after this step the target name always starts at
        // index 2.
        if (nodes.size() < 2 || !isWord(nodes[1], "FROM"))
            insertAt(nodes, 1, makeWord("FROM"));
        // dottedNameEnd gives the index after the target name, and target > 2 means a name was
        // found. Example: "DELETE FROM emp e" gives target 3, so it becomes "DELETE FROM emp AS
        // e".
        const std::size_t target = scan::dottedNameEnd(nodes, 2);
        if (target > 2 && isAlias(nodes, target))
            insertAt(nodes, target, makeWord("AS"));
    } else if (isWord(nodes[0], "UPDATE")) {
        const std::size_t target = scan::dottedNameEnd(nodes, 1);
        if (target > 1 && isAlias(nodes, target))
            insertAt(nodes, target, makeWord("AS"));
    } else if (isWord(nodes[0], "INSERT")) {
        // An INSERT not followed by INTO (multi-table INSERT ALL or FIRST) is refused with
        // ORA-03001.
        if (nodes.size() < 2 || !isWord(nodes[1], "INTO"))
            throw OracleError(3001, "unimplemented feature: multi-table INSERT");
        const std::size_t target = scan::dottedNameEnd(nodes, 2);
        // Only a non-subquery group right after the name is marked, so "INSERT INTO t (SELECT
        // ...)" keeps its subquery.
        if (target > 2 && target < nodes.size() && nodes[target].kind == Node::Kind::Paren && !isSubquery(nodes[target]))
            nodes[target].columnList = true;
    }
}

void shapeQuery(NodeList& nodes)
{
    // This is a loop because parentheses may nest: "((SELECT ...))" is unwrapped twice. The
    // group's leading text is prepended to its first child, so it is not lost.
    while (nodes.size() == 1 && isSubquery(nodes.front())) {
        Node group = std::move(nodes.front());
        nodes = std::move(group.children);
        if (!nodes.empty())
            nodes.front().leading = group.leading + nodes.front().leading;
    }
    forEachLevel(nodes, [](NodeList& level) {
        for (std::size_t i = 0; i < level.size(); ++i) {
            if (!isSubquery(level[i]))
                continue;
            // A member of a compound query starts the level or follows a set operator; a
            // subquery elsewhere ("FROM (SELECT ...) UNION", "IN (SELECT ...) UNION")
            // belongs to the block around it.
            const bool before = i + 1 < level.size() && isSetOperator(level[i + 1]);
            // A set operator before the member may be followed by ALL, as in "UNION ALL (SELECT
            // ...)".
            const bool after = (i >= 1 && isSetOperator(level[i - 1])) ||
                               (i >= 2 && isWord(level[i - 1], "ALL") && isSetOperator(level[i - 2]));
            if (!after && !(i == 0 && before))
                continue;
            Node member = std::move(level[i]);
            NodeList select{makeWord("SELECT"), makeOperator("*"), makeWord("FROM")};
            select.front().leading = std::exchange(member.leading, {});
            select.push_back(std::move(member));
            const std::size_t size = select.size();
            replaceNodes(level, i, i + 1, std::move(select));
            // Example: "(SELECT a FROM t) UNION (SELECT a FROM u)" becomes "SELECT * FROM (SELECT
            // a FROM t) UNION SELECT * FROM (SELECT a FROM u)". Adding size - 1 (3) lands on the
            // moved member, and ++i then steps past it.
            i += size - 1;
        }
    });
}

void emptyTextToNull(NodeList& nodes)
{
    forEachLevel(nodes, [](NodeList& level) {
        for (Node& node : level)
            if (node.kind == Node::Kind::String && node.text.empty()) {
                node.kind = Node::Kind::Word;
                node.text = "NULL";
            }
    });
}

} // namespace zorva::erpdb::sql
