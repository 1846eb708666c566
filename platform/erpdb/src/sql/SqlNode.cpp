#include "SqlNode.h"

#include "OracleKeywords.h"

#include <algorithm>
#include <iterator>

namespace zorva::erpdb::sql {

namespace {

Node makeNode(Node::Kind kind, std::string text)
{
    Node node;
    node.kind = kind;
    node.text = std::move(text);
    return node;
}

}  // namespace

Node makeWord(std::string text)
{
    return makeNode(Node::Kind::Word, std::move(text));
}
Node makeQuoted(std::string text)
{
    return makeNode(Node::Kind::QuotedName, std::move(text));
}
Node makeString(std::string text)
{
    return makeNode(Node::Kind::String, std::move(text));
}
Node makeOperator(std::string text)
{
    return makeNode(Node::Kind::Operator, std::move(text));
}
Node makeComma()
{
    return makeNode(Node::Kind::Comma, ",");
}
Node makeDot()
{
    return makeNode(Node::Kind::Dot, ".");
}

Node makeParen(NodeList children)
{
    Node node = makeNode(Node::Kind::Paren, {});
    node.children = std::move(children);
    return node;
}

Node makeCase(NodeList children)
{
    Node node = makeNode(Node::Kind::Case, {});
    node.children = std::move(children);
    return node;
}

NodeList makeCall(const std::string& name, std::vector<NodeList> arguments)
{
    NodeList call;
    call.push_back(makeWord(name));
    call.push_back(makeParen(joinWithCommas(std::move(arguments))));
    return call;
}

bool isWord(const Node& node, std::string_view upperText)
{
    return node.kind == Node::Kind::Word && node.text == upperText;
}

bool isOperator(const Node& node, std::string_view op)
{
    return node.kind == Node::Kind::Operator && node.text == op;
}

bool isNameNode(const Node& node)
{
    return node.kind == Node::Kind::Word || node.kind == Node::Kind::QuotedName;
}

bool isOperandName(const Node& node)
{
    return node.kind == Node::Kind::QuotedName || (node.kind == Node::Kind::Word && !isKeyword(node.text));
}

bool isOuterJoinMark(const Node& node)
{
    return node.kind == Node::Kind::Paren && node.children.size() == 1 && isOperator(node.children.front(), "+");
}

bool isSubquery(const Node& node)
{
    return node.kind == Node::Kind::Paren && !node.children.empty() &&
           (isWord(node.children.front(), "SELECT") || isWord(node.children.front(), "WITH"));
}

std::vector<NodeList> splitAtCommas(NodeList nodes)
{
    std::vector<NodeList> parts;
    if (nodes.empty())
        return parts;
    parts.emplace_back();
    for (Node& node : nodes) {
        if (node.kind == Node::Kind::Comma)
            parts.emplace_back();
        else
            parts.back().push_back(std::move(node));
    }
    return parts;
}

std::size_t countParts(const NodeList& nodes)
{
    if (nodes.empty())
        return 0;
    return 1 + static_cast<std::size_t>(std::count_if(nodes.begin(), nodes.end(),
                                                      [](const Node& node) { return node.kind == Node::Kind::Comma; }));
}

std::size_t firstPartEnd(const NodeList& nodes)
{
    const auto comma =
        std::find_if(nodes.begin(), nodes.end(), [](const Node& node) { return node.kind == Node::Kind::Comma; });
    return static_cast<std::size_t>(comma - nodes.begin());
}

NodeList joinWithCommas(std::vector<NodeList> parts)
{
    NodeList joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            joined.push_back(makeComma());
        std::move(parts[i].begin(), parts[i].end(), std::back_inserter(joined));
    }
    return joined;
}

void eraseNodes(NodeList& nodes, std::size_t first, std::size_t last)
{
    if (first >= last)
        return;
    std::string comments;
    for (std::size_t i = first; i < last; ++i)
        comments += nodes[i].leading;
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(first), nodes.begin() + static_cast<std::ptrdiff_t>(last));
    if (comments.empty())
        return;
    if (first < nodes.size())
        nodes[first].leading = comments + nodes[first].leading;
    else if (!nodes.empty())
        nodes.back().closing += comments;  // harmless for tokens: printed only for groups
}

void replaceNodes(NodeList& nodes, std::size_t first, std::size_t last, NodeList replacement)
{
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(first), nodes.begin() + static_cast<std::ptrdiff_t>(last));
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(replacement.begin()),
                 std::make_move_iterator(replacement.end()));
}

}  // namespace zorva::erpdb::sql
