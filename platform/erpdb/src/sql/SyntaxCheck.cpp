/*
 * Throws Oracle's error codes for malformed text, working level by level through the node tree.
 * Each query block found by findQueryBlocks must have a FROM clause with a table, a select list,
 * and non-empty WHERE, HAVING, GROUP BY and ORDER BY clauses. Commas and operators are judged only
 * by their immediate neighbours. A sorted list of Oracle connectives decides which words can never
 * be operands.
 */
#include "SyntaxCheck.h"

#include "QueryBlock.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zorva::erpdb::sql {

namespace {

[[noreturn]] void missingExpression()
{
    // ORA-00936 is the code for most failures here: an empty clause, a stray comma, or an operator
    // without an operand.
    throw OracleError(936, "missing expression");
}

// Oracle's reserved words that join or open clauses and conditions: never a name, so
// never an operand. (The translator's own keywords are wider: FIRST, LAST, ... can be
// column names.)
constexpr std::array<std::string_view, 35> kConnectives = {
    "ALL", "AND", "ANY", "AS", "ASC", "BETWEEN", "BY", "DESC", "DISTINCT", "ELSE", "ESCAPE",
    "EXISTS", "FROM", "GROUP", "HAVING", "IN", "INTERSECT", "INTO", "IS", "LIKE", "MINUS",
    "NOT", "ON", "OR", "ORDER", "SELECT", "SET", "SOME", "THEN", "UNION", "UNIQUE",
    "VALUES", "WHEN", "WHERE", "WITH",
};
// endsOperand uses binary_search on this array, so an entry added out of order fails the build
// here instead of giving wrong lookups.
static_assert(std::is_sorted(kConnectives.begin(), kConnectives.end()));

// Where an operand may end: a literal, a name, a bracket or CASE group.
bool endsOperand(const Node& node)
{
    switch (node.kind) {
    case Node::Kind::Number:
    case Node::Kind::String:
    case Node::Kind::Parameter:
    case Node::Kind::QuotedName:
    case Node::Kind::Paren:
    case Node::Kind::Case: return true;
    // Any other word counts as a name that can end an operand. Example: "SELECT a + FROM t" fails
    // because FROM is a connective.
    case Node::Kind::Word: return !std::binary_search(kConnectives.begin(), kConnectives.end(), node.text);
    default: return false;
    }
}

// Where an operand may start: also a sign, and ANY, ALL or SOME after a comparison.
bool startsOperand(const Node& node)
{
    // ANY, ALL and SOME are allowed so that "x = ANY (...)" has a right operand.
    return endsOperand(node) || isOperator(node, "+") || isOperator(node, "-") || isWord(node, "ANY") ||
           isWord(node, "ALL") || isWord(node, "SOME");
}

// "*" standing for all columns: "SELECT *", "T.*", "COUNT(*)".
bool isStar(const NodeList& level, std::size_t i)
{
    if (!isOperator(level[i], "*"))
        return false;
    if (i == 0)
        return true;
    const Node& before = level[i - 1];
    // A "*" with any other predecessor, as in "a * b", is multiplication and is checked as an
    // operator.
    return before.kind == Node::Kind::Dot || before.kind == Node::Kind::Comma || isWord(before, "SELECT") ||
           isWord(before, "DISTINCT") || isWord(before, "UNIQUE") || isWord(before, "ALL");
}

void checkOperators(const NodeList& level)
{
    // Inside "(+)" the level holds only "+", which would otherwise fail for lacking a right
    // operand.
    if (level.size() == 1 && isOperator(level[0], "+"))
        return; // the outer join mark "(+)"
    for (std::size_t i = 0; i < level.size(); ++i) {
        const Node& node = level[i];
        if (node.kind != Node::Kind::Operator || isStar(level, i))
            continue;
        const bool sign = node.text == "+" || node.text == "-";
        // A sign may open an operand (for example "- 5"), so only the other operators need
        // something on their left. Every operator needs an operand on its right, so a trailing "a
        // *" fails.
        if (!sign && (i == 0 || !endsOperand(level[i - 1])))
            missingExpression();
        if (i + 1 == level.size() || !startsOperand(level[i + 1]))
            missingExpression();
    }
}

bool isClauseKeyword(const Node& node)
{
    return isWord(node, "FROM") || isWord(node, "WHERE") || isWord(node, "GROUP") || isWord(node, "HAVING") ||
           isWord(node, "ORDER") || isSetOperator(node);
}

void checkCommas(const NodeList& level)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (level[i].kind != Node::Kind::Comma)
            continue;
        // Fails on a leading or trailing comma, two commas in a row, a comma just before a clause
        // keyword ("SELECT a, FROM t"), or a comma right after SELECT.
        if (i == 0 || i + 1 == level.size() || level[i + 1].kind == Node::Kind::Comma ||
            isClauseKeyword(level[i + 1]) || isWord(level[i - 1], "SELECT"))
            missingExpression();
    }
}

void checkBlock(const QueryBlock& block, bool needFrom)
{
    // none means the block has no FROM keyword at all.
    if (block.from == QueryBlock::none) {
        if (needFrom)
            throw OracleError(923, "FROM keyword not found where expected");
    } else if (block.clauseEnd(block.from) == block.from + 1) {
        throw OracleError(903, "invalid table name");
    }
    // An empty select list, as in "SELECT FROM t".
    if (block.listBegin >= block.listEnd())
        missingExpression();
    for (const std::size_t clause : {block.where, block.having})
        if (clause != QueryBlock::none && block.clauseEnd(clause) == clause + 1)
            missingExpression();
    // These clauses open with two words, so a clause ending at clause + 2 or earlier has no items.
    for (const std::size_t clause : {block.groupBy, block.orderBy}) // the keyword, then BY
        if (clause != QueryBlock::none && block.clauseEnd(clause) <= clause + 2)
            missingExpression();
}

} // namespace

void rejectMalformed(NodeList& nodes, bool queryBlocksNeedFrom)
{
    forEachLevel(nodes, [&](NodeList& level) {
        for (const QueryBlock& block : findQueryBlocks(level))
            checkBlock(block, queryBlocksNeedFrom);
        checkCommas(level);
        checkOperators(level);
    });
}

} // namespace zorva::erpdb::sql
