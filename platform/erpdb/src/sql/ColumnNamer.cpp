#include "ColumnNamer.h"

#include "ExpressionScanner.h"
#include "QueryBlock.h"
#include "functions/OracleCase.h"
#include "functions/OracleText.h"

#include <optional>

namespace zorva::erpdb::sql {

namespace {

// Oracle's longest name, in bytes. An expression's name is cut there, so naming costs
// no more for a long or deeply nested expression than for a short one.
constexpr std::size_t kMaxNameLength = 30;

void appendName(const Node& node, std::string& out)
{
    if (out.size() >= kMaxNameLength)
        return;
    // No more of a long token than can show in the name.
    const std::string_view text = std::string_view(node.text).substr(0, kMaxNameLength);
    switch (node.kind) {
    case Node::Kind::QuotedName:
        out += '"' + std::string(text) + '"';
        break;
    case Node::Kind::String: {
        out += '\'';
        for (const char c : upperText(text))
            out += c == '\'' ? std::string("''") : std::string(1, c);
        out += '\'';
        break;
    }
    case Node::Kind::Parameter:
        out += ':' + std::string(text);
        break;
    case Node::Kind::Paren:
        out += '(';
        for (const Node& child : node.children)
            appendName(child, out);
        out += ')';
        break;
    case Node::Kind::Case:
        out += "CASE";
        for (const Node& child : node.children)
            appendName(child, out);
        out += "END";
        break;
    default:
        out += text;
        break;
    }
}

// A name cut to Oracle's length, never inside a UTF-8 character.
std::string limitedName(std::string name)
{
    name.resize(text::prefixWithin(name, kMaxNameLength).size());
    return name;
}

// The name of an unaliased item [first, last), or nothing for "*" and "T.*".
std::optional<std::string> itemName(const NodeList& level, std::size_t first, std::size_t last,
                                    const RoutineLookup& isRoutine)
{
    if (isOperator(level[last - 1], "*"))
        return std::nullopt;
    const bool bareName = scan::dottedNameEnd(level, first) == last;
    if (bareName && !(last - first > 1 && isRoutine(scan::joinedName(level, first, last))))
        return level[last - 1].text;  // a column, or SYSDATE/USER: named as written
    return oracleExpressionName(level, first, last);
}

void nameItem(NodeList& level, std::size_t first, std::size_t last, const RoutineLookup& isRoutine)
{
    if (first >= last)
        return;
    const std::size_t end = scan::expressionEnd(level, first, true);
    if (end == first)
        return;  // not an expression we can read: left for SQLite to judge
    if (end == last) {
        if (const auto name = itemName(level, first, last, isRoutine)) {
            const Node nodes[] = {makeWord("AS"), makeQuoted(*name)};
            level.insert(level.begin() + static_cast<std::ptrdiff_t>(last), std::begin(nodes), std::end(nodes));
        }
        return;
    }
    Node& given = level[end];
    if (isWord(given, "AS") && end + 2 == last && isNameNode(level[end + 1])) {
        level[end + 1].kind = Node::Kind::QuotedName;
    } else if (end + 1 == last && isOperandName(given)) {
        given.kind = Node::Kind::QuotedName;
        level.insert(level.begin() + static_cast<std::ptrdiff_t>(end), makeWord("AS"));
    }
}

}  // namespace

std::string oracleExpressionName(const NodeList& nodes, std::size_t first, std::size_t last)
{
    std::string name;
    for (std::size_t i = first; i < last; ++i)
        appendName(nodes[i], name);
    return limitedName(std::move(name));
}

void nameSelectColumns(NodeList& nodes, const RoutineLookup& isRoutine)
{
    // Outer levels first: a name is built from the subqueries in it as written, before
    // their own items get names.
    const std::vector<QueryBlock> blocks = findQueryBlocks(nodes);
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        // Items from last to first, so that insertions leave earlier indices valid.
        std::size_t itemEnd = block->listEnd();
        for (std::size_t i = itemEnd; i-- > block->listBegin;) {
            if (nodes[i].kind == Node::Kind::Comma) {
                nameItem(nodes, i + 1, itemEnd, isRoutine);
                itemEnd = i;
            }
        }
        nameItem(nodes, block->listBegin, itemEnd, isRoutine);
    }
    for (Node& node : nodes)
        if (node.kind == Node::Kind::Paren || node.kind == Node::Kind::Case)
            nameSelectColumns(node.children, isRoutine);
}

}  // namespace zorva::erpdb::sql
