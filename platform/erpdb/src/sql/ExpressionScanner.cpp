#include "ExpressionScanner.h"

namespace zorva::erpdb::sql::scan {

namespace {

bool isKind(const NodeList& nodes, std::size_t i, Node::Kind kind)
{
    return i < nodes.size() && nodes[i].kind == kind;
}

}  // namespace

std::size_t dottedNameEnd(const NodeList& nodes, std::size_t i, bool allowStar)
{
    if (i >= nodes.size() || !isOperandName(nodes[i]))
        return i;
    std::size_t end = i + 1;
    while (isKind(nodes, end, Node::Kind::Dot) && end + 1 < nodes.size()) {
        const Node& part = nodes[end + 1];
        if (isNameNode(part)) {
            end += 2;
        } else if (allowStar && isOperator(part, "*")) {
            end += 2;
            break;
        } else {
            break;
        }
    }
    return end;
}

std::size_t primaryEnd(const NodeList& nodes, std::size_t i, bool allowStar)
{
    if (i >= nodes.size())
        return i;
    const Node& node = nodes[i];
    switch (node.kind) {
    case Node::Kind::String:
    case Node::Kind::Number:
    case Node::Kind::Parameter:
    case Node::Kind::Paren:
    case Node::Kind::Case:
        return i + 1;
    case Node::Kind::Operator:
        return allowStar && node.text == "*" ? i + 1 : i;
    case Node::Kind::Word:
        if (node.text == "NULL")
            return i + 1;
        // DATE 'yyyy-mm-dd'
        if (node.text == "DATE" && isKind(nodes, i + 1, Node::Kind::String))
            return i + 2;
        break;
    default:
        break;
    }
    std::size_t end = dottedNameEnd(nodes, i, allowStar);
    if (end == i || isOperator(nodes[end - 1], "*"))
        return end;
    if (isKind(nodes, end, Node::Kind::Paren)) {
        ++end;
        if (end + 1 < nodes.size() && isWord(nodes[end], "OVER") && nodes[end + 1].kind == Node::Kind::Paren)
            end += 2;
    }
    return end;
}

std::size_t unaryEnd(const NodeList& nodes, std::size_t i)
{
    std::size_t start = i;
    while (start < nodes.size() && (isOperator(nodes[start], "+") || isOperator(nodes[start], "-")))
        ++start;
    const std::size_t end = primaryEnd(nodes, start);
    return end == start ? i : end;
}

std::size_t termEnd(const NodeList& nodes, std::size_t i)
{
    std::size_t end = unaryEnd(nodes, i);
    while (end > i && end < nodes.size() && (isOperator(nodes[end], "*") || isOperator(nodes[end], "/"))) {
        const std::size_t next = unaryEnd(nodes, end + 1);
        if (next == end + 1)
            break;
        end = next;
    }
    return end;
}

std::size_t expressionEnd(const NodeList& nodes, std::size_t i, bool allowStar)
{
    if (allowStar) {
        const std::size_t star = primaryEnd(nodes, i, true);
        if (star > i && isOperator(nodes[star - 1], "*"))
            return star;
    }
    std::size_t end = termEnd(nodes, i);
    while (end > i && end < nodes.size() &&
           (isOperator(nodes[end], "+") || isOperator(nodes[end], "-") || isOperator(nodes[end], "||"))) {
        const std::size_t next = termEnd(nodes, end + 1);
        if (next == end + 1)
            break;
        end = next;
    }
    return end;
}

std::vector<std::string> nameParts(const NodeList& nodes, std::size_t first, std::size_t last)
{
    std::vector<std::string> parts;
    for (std::size_t i = first; i < last; ++i)
        if (nodes[i].kind != Node::Kind::Dot)
            parts.push_back(nodes[i].text);
    return parts;
}

std::string joinedName(const NodeList& nodes, std::size_t first, std::size_t last)
{
    std::string name;
    for (std::size_t i = first; i < last; ++i)
        name += nodes[i].kind == Node::Kind::Dot ? "." : nodes[i].text;
    return name;
}

}  // namespace zorva::erpdb::sql::scan
