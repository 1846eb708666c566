#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorva::erpdb::sql {

// The deepest nesting the rewrites take on, in brackets written or calls they make: each
// level costs a recursion, so a bound keeps absurd input from exhausting the stack.
inline constexpr std::size_t kMaxNesting = 200;

// One element of a statement as the translator sees it: a token, or a group holding the
// elements between "(" and ")" or between CASE and END. Keeping both kinds of bracket as
// nodes lets every rewrite work on one nesting level at a time and treat a group as a
// single operand.
struct Node {
    enum class Kind {
        Word,       // unquoted identifier or keyword, upper-cased
        QuotedName, // "Name": text without the quotes
        String,     // 'text': text unescaped
        Number,     // as written
        Parameter,  // :name, text is the upper-cased name without the colon
        Operator,   // + - * / || = <> < > <= >= (printed as written)
        Comma,
        Dot,
        Semicolon,
        Paren,      // ( children )
        Case,       // CASE children END
    };

    Kind kind = Kind::Word;
    std::string text;
    std::string leading;          // comments written before this element, printed before it
    std::vector<Node> children;   // Paren and Case
    std::string closing;          // comments written before the closing ")" or END
    std::size_t offset = 0;       // byte offset in the Oracle text; 0 for made-up elements
    bool columnList = false;      // a Paren listing column names, never call arguments
};

using NodeList = std::vector<Node>;

Node makeWord(std::string text);
Node makeQuoted(std::string text);
Node makeString(std::string text);
Node makeOperator(std::string text);
Node makeComma();
Node makeDot();
Node makeParen(NodeList children);
Node makeCase(NodeList children);
// NAME(arg, arg, ...)
NodeList makeCall(const std::string& name, std::vector<NodeList> arguments);
// The arguments of a call, moved in: a braced list would copy every operand, and a chain
// of rewrites that wraps its own result would copy the whole tree at each step.
template <typename... Lists>
std::vector<NodeList> argumentList(Lists&&... lists)
{
    std::vector<NodeList> arguments;
    arguments.reserve(sizeof...(lists));
    (arguments.push_back(std::forward<Lists>(lists)), ...);
    return arguments;
}

bool isWord(const Node& node, std::string_view upperText);
bool isOperator(const Node& node, std::string_view op);
bool isNameNode(const Node& node); // Word or QuotedName
// A name that can stand for a column, table, alias or function: a quoted name, or a word
// that is no keyword of the grammar.
bool isOperandName(const Node& node);
// The "(+)" that marks the outer-joined side of an Oracle join condition.
bool isOuterJoinMark(const Node& node);
// A parenthesised query: "(SELECT ...)" or "(WITH ...)".
bool isSubquery(const Node& node);

// Splits a list at its commas (at this level only); an empty list gives no parts.
std::vector<NodeList> splitAtCommas(NodeList nodes);
// How many comma-separated parts a list has, and where the first one ends.
std::size_t countParts(const NodeList& nodes);
std::size_t firstPartEnd(const NodeList& nodes);
NodeList joinWithCommas(std::vector<NodeList> parts);

// Calls `visit` for this list and every list nested in it, innermost first, so that a
// rewrite of one level always sees the already rewritten levels inside it.
template <typename Visit>
void forEachLevel(NodeList& nodes, Visit&& visit)
{
    for (Node& node : nodes)
        if (node.kind == Node::Kind::Paren || node.kind == Node::Kind::Case)
            forEachLevel(node.children, visit);
    visit(nodes);
}

// Removes nodes [first, last), keeping the comments of the first removed node on the node
// that follows them.
void eraseNodes(NodeList& nodes, std::size_t first, std::size_t last);
// Puts `replacement` in place of nodes [first, last). The comments of the replaced nodes go
// with them, unless the replacement is built from those nodes.
void replaceNodes(NodeList& nodes, std::size_t first, std::size_t last, NodeList replacement);

} // namespace zorva::erpdb::sql
