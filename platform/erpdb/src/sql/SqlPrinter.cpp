#include "SqlPrinter.h"

namespace zorva::erpdb::sql {

namespace {

constexpr char kLowerMarker = '\x1F';

std::string caseKeepingName(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || c == kLowerMarker)
            out += kLowerMarker;
        out += c;
    }
    return out;
}

bool isPlainName(const std::string& text)
{
    if (text.empty() || (text[0] >= '0' && text[0] <= '9'))
        return false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80))
            return false;
    }
    return true;
}

// A name as SQLite must read it: plain when it is a simple upper-case name, quoted otherwise.
std::string printName(const Node& node)
{
    if (node.kind == Node::Kind::Word && isPlainName(node.text))
        return node.text;
    return quotedText(node.text, '"');
}

bool needsBlank(const Node& previous, const Node& current)
{
    using Kind = Node::Kind;
    if (current.kind == Kind::Comma || current.kind == Kind::Dot || current.kind == Kind::Semicolon ||
        previous.kind == Kind::Dot)
        return false;
    // NAME(arguments), but IN (...), OVER (...), FROM (...)
    if (current.kind == Kind::Paren)
        return !isOperandName(previous);
    return true;
}

void printList(const NodeList& nodes, const TokenWriter& writer, std::string& out);

void printNode(const Node& node, bool qualified, const TokenWriter& writer, std::string& out)
{
    out += writer.comments(node.leading);
    switch (node.kind) {
    case Node::Kind::Paren:
        out += '(';
        printList(node.children, writer, out);
        out += writer.comments(node.closing);
        out += ')';
        return;
    case Node::Kind::Case:
        out += "CASE ";
        printList(node.children, writer, out);
        out += node.children.empty() ? "" : " ";
        out += writer.comments(node.closing);
        out += "END";
        return;
    default:
        out += writer.token(node, qualified);
        break;
    }
    if (!node.closing.empty())
        out += " " + writer.comments(node.closing);
}

void printList(const NodeList& nodes, const TokenWriter& writer, std::string& out)
{
    const Node* previous = nullptr;
    for (const Node& node : nodes) {
        if (previous && (needsBlank(*previous, node) || !node.leading.empty()))
            out += ' ';
        printNode(node, previous && previous->kind == Node::Kind::Dot, writer, out);
        previous = &node;
    }
}

class SqliteWriter : public TokenWriter {
public:
    std::string token(const Node& node, bool) const override
    {
        switch (node.kind) {
        case Node::Kind::Word:
            return printName(node);
        case Node::Kind::QuotedName:
            return quotedText(caseKeepingName(node.text), '"');
        case Node::Kind::String:
            return quotedText(node.text, '\'');
        case Node::Kind::Parameter:
            return ":" + node.text;
        case Node::Kind::Operator:
            // Oracle's other spellings of "not equal"
            return node.text == "^=" || node.text == "~=" ? "<>" : node.text;
        default:
            return node.text;
        }
    }
};

}  // namespace

std::string oracleName(std::string_view sqliteName)
{
    std::string out;
    out.reserve(sqliteName.size());
    for (std::size_t i = 0; i < sqliteName.size(); ++i) {
        char c = sqliteName[i];
        if (c == kLowerMarker && i + 1 < sqliteName.size()) {
            c = sqliteName[++i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        out += c;
    }
    return out;
}

std::string quotedText(const std::string& text, char quote)
{
    std::string out(1, quote);
    for (const char c : text) {
        out += c;
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}

std::string printTree(const NodeList& nodes, const TokenWriter& writer)
{
    std::string out;
    printList(nodes, writer, out);
    return out;
}

std::string printNodes(const NodeList& nodes)
{
    return printTree(nodes, SqliteWriter());
}

}  // namespace zorva::erpdb::sql
