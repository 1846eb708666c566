#include "ArithmeticRewriter.h"

#include "ExpressionScanner.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace zorva::erpdb::sql {

namespace {

NodeList slice(const NodeList& nodes, std::size_t first, std::size_t last)
{
    return NodeList(nodes.begin() + static_cast<std::ptrdiff_t>(first),
                    nodes.begin() + static_cast<std::ptrdiff_t>(last));
}

// SQLite takes at most 127 arguments to a function; longer chains nest calls.
constexpr std::size_t kMaxConcatArguments = 100;

// Rewrites the additive chain [first, last) if it holds a ||; returns its new end.
std::size_t rewriteChain(NodeList& level, std::size_t first, std::size_t last)
{
    bool hasConcat = false;
    for (std::size_t i = first; i < last; ++i)
        hasConcat = hasConcat || isOperator(level[i], "||");
    if (!hasConcat)
        return last;

    // Left to right, as Oracle associates: each || takes everything before it.
    std::size_t termEnd = scan::termEnd(level, first);
    NodeList result = slice(level, first, termEnd);
    std::size_t concatArguments = 0;  // of the call the result is, or 0
    for (std::size_t i = termEnd; i < last;) {
        const Node& op = level[i];
        const std::size_t next = scan::termEnd(level, i + 1);
        NodeList term = slice(level, i + 1, next);
        if (isOperator(op, "||")) {
            if (concatArguments > 0 && concatArguments < kMaxConcatArguments) {
                // ORA_CONCAT(a, b) || c -> ORA_CONCAT(a, b, c)
                NodeList& args = result.back().children;
                args.push_back(makeComma());
                NodeList operand = std::move(term);
                std::move(operand.begin(), operand.end(), std::back_inserter(args));
                ++concatArguments;
            } else {
                // A full call becomes the first argument of the next one.
                NodeList operand = std::move(result);
                result = makeCall("ORA_CONCAT", argumentList(std::move(operand), std::move(term)));
                concatArguments = 2;
            }
        } else {
            result.push_back(op);
            std::move(term.begin(), term.end(), std::back_inserter(result));
            concatArguments = 0;
        }
        i = next;
    }
    const std::size_t size = result.size();
    replaceNodes(level, first, last, std::move(result));
    return first + size;
}

// An operand as a call argument: "(b + c)" gives "b + c". A group with comments of its
// own, a subquery or a list keeps its brackets.
NodeList argument(NodeList operand)
{
    if (operand.size() != 1)
        return operand;
    Node& node = operand.front();
    if (node.kind != Node::Kind::Paren || isSubquery(node) || !node.leading.empty() || !node.closing.empty() ||
        countParts(node.children) != 1)
        return operand;
    return std::move(node.children);
}

// Rewrites the divisions of the term [first, last), unary operands joined by * and /,
// left to right as Oracle associates; returns the term's new end.
std::size_t rewriteTerm(NodeList& level, std::size_t first, std::size_t last)
{
    const auto begin = level.begin() + static_cast<std::ptrdiff_t>(first);
    if (std::none_of(begin, begin + static_cast<std::ptrdiff_t>(last - first),
                     [](const Node& node) { return isOperator(node, "/"); }))
        return last;
    // Comments before the term stay before it, outside the call.
    const std::string comments = std::exchange(level[first].leading, {});
    std::size_t end = scan::unaryEnd(level, first);
    NodeList result = slice(level, first, end);
    while (end < last) {
        const Node& op = level[end];
        const std::size_t next = scan::unaryEnd(level, end + 1);
        NodeList operand = slice(level, end + 1, next);
        if (isOperator(op, "/")) {
            NodeList divisor = argument(std::move(operand));
            divisor.front().leading = op.leading + divisor.front().leading;  // comments before the slash
            result = makeCall("ORA_DIV", argumentList(argument(std::move(result)), std::move(divisor)));
        } else {
            result.push_back(op);
            std::move(operand.begin(), operand.end(), std::back_inserter(result));
        }
        end = next;
    }
    result.front().leading = comments + result.front().leading;
    const std::size_t size = result.size();
    replaceNodes(level, first, last, std::move(result));
    return first + size;
}

// Rewrites the divisions of each term of the expression [first, last); returns its new end.
std::size_t rewriteExpression(NodeList& level, std::size_t first, std::size_t last)
{
    std::size_t term = first;
    while (true) {
        const std::size_t termEnd = scan::termEnd(level, term);
        const std::size_t rewrittenEnd = rewriteTerm(level, term, termEnd);
        last = last - termEnd + rewrittenEnd;
        if (rewrittenEnd >= last)
            return last;
        term = rewrittenEnd + 1;  // past the +, - or || that joins the next term
    }
}

// A "/" whose left side is not an operand the scanner knows, such as a column named like
// a keyword: the divisor alone is checked.
void checkDivisors(NodeList& level)
{
    for (std::size_t i = 0; i + 1 < level.size(); ++i) {
        if (!isOperator(level[i], "/"))
            continue;
        const std::size_t end = scan::unaryEnd(level, i + 1);
        if (end == i + 1)
            continue;  // no operand: SQLite reports the syntax error
        replaceNodes(level, i + 1, end, makeCall("ORA_NZ", argumentList(argument(slice(level, i + 1, end)))));
    }
}

}  // namespace

void rewriteDivisions(NodeList& nodes)
{
    // Each division nests the ones before it in a call, and brackets nest calls further.
    std::size_t divisions = 0;
    forEachLevel(nodes, [&](NodeList& level) {
        divisions += static_cast<std::size_t>(
            std::count_if(level.begin(), level.end(), [](const Node& node) { return isOperator(node, "/"); }));
    });
    if (divisions > kMaxNesting)
        throw OracleError(3001, "unimplemented feature: more than " + std::to_string(kMaxNesting) +
                                    " divisions in one statement");
    forEachLevel(nodes, [](NodeList& level) {
        for (std::size_t i = 0; i < level.size();) {
            const std::size_t end = scan::expressionEnd(level, i);
            i = end == i ? i + 1 : rewriteExpression(level, i, end);
        }
        checkDivisors(level);
    });
}

void rewriteConcatenations(NodeList& nodes)
{
    forEachLevel(nodes, [](NodeList& level) {
        std::size_t i = 0;
        while (i < level.size()) {
            const std::size_t end = scan::expressionEnd(level, i);
            i = end == i ? i + 1 : rewriteChain(level, i, end);
        }
    });
}

}  // namespace zorva::erpdb::sql
