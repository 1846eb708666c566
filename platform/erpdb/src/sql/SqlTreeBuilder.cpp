#include "SqlTreeBuilder.h"

#include "OracleLexer.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <string>
#include <utility>

namespace zorva::erpdb::sql {

namespace {

using Token = OracleLexer::Token;

Node::Kind nodeKind(Token::Kind kind)
{
    switch (kind) {
    case Token::Kind::Word: return Node::Kind::Word;
    case Token::Kind::QuotedName: return Node::Kind::QuotedName;
    case Token::Kind::String: return Node::Kind::String;
    case Token::Kind::Number: return Node::Kind::Number;
    case Token::Kind::Parameter: return Node::Kind::Parameter;
    case Token::Kind::Comma: return Node::Kind::Comma;
    case Token::Kind::Dot: return Node::Kind::Dot;
    case Token::Kind::Semicolon: return Node::Kind::Semicolon;
    default: return Node::Kind::Operator;
    }
}

} // namespace

SqlTree buildTree(std::string_view oracleSql)
{
    SqlTree tree;
    // Open groups, outermost first; the bottom entry stands for the statement itself.
    std::vector<Node> open(1);
    std::string comments;
    bool afterDot = false;

    OracleLexer lexer(oracleSql);
    while (std::optional<Token> token = lexer.next()) {
        if (token->kind == Token::Kind::Comment) {
            comments += token->text;
            comments += token->lineComment ? "\n" : " ";
            continue;
        }
        if (token->kind == Token::Kind::Parameter &&
            std::find(tree.parameters.begin(), tree.parameters.end(), token->text) == tree.parameters.end())
            tree.parameters.push_back(token->text);

        const bool wasAfterDot = afterDot;
        afterDot = token->kind == Token::Kind::Dot;
        const bool isCase = token->kind == Token::Kind::Word && token->text == "CASE" && !wasAfterDot;
        const bool isEnd = token->kind == Token::Kind::Word && token->text == "END" && !wasAfterDot &&
                           open.size() > 1 && open.back().kind == Node::Kind::Case;

        if (token->kind == Token::Kind::OpenParen || isCase) {
            if (open.size() > kMaxNesting)
                throw OracleError(3001, "unimplemented feature: more than " + std::to_string(kMaxNesting) +
                                            " nested parentheses or CASE expressions");
            Node group;
            group.kind = isCase ? Node::Kind::Case : Node::Kind::Paren;
            group.offset = token->offset;
            group.leading = std::exchange(comments, {});
            open.push_back(std::move(group));
            continue;
        }
        if (token->kind == Token::Kind::CloseParen || isEnd) {
            if (open.size() == 1)
                throw OracleError(933, "SQL command not properly ended");
            if (token->kind == Token::Kind::CloseParen && open.back().kind == Node::Kind::Case)
                throw OracleError(905, "missing keyword");
            Node group = std::move(open.back());
            open.pop_back();
            group.closing = std::exchange(comments, {});
            open.back().children.push_back(std::move(group));
            continue;
        }

        Node node;
        node.kind = nodeKind(token->kind);
        node.text = std::move(token->text);
        node.offset = token->offset;
        node.leading = std::exchange(comments, {});
        open.back().children.push_back(std::move(node));
    }
    if (open.size() > 1)
        throw open.back().kind == Node::Kind::Case ? OracleError(905, "missing keyword")
                                                   : OracleError(907, "missing right parenthesis");
    tree.nodes = std::move(open.front().children);
    tree.trailing = std::move(comments);
    return tree;
}

} // namespace zorva::erpdb::sql
