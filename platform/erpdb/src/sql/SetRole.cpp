#include "SetRole.h"

#include "OracleLexer.h"

#include "erpdb/OracleError.h"

namespace zorva::erpdb::sql {

namespace {

using Token = OracleLexer::Token;

std::optional<Token> nextToken(OracleLexer& lexer)
{
    std::optional<Token> token = lexer.next();
    while (token && token->kind == Token::Kind::Comment)
        token = lexer.next();
    return token;
}

bool isWordToken(const std::optional<Token>& token, std::string_view text)
{
    return token && token->kind == Token::Kind::Word && token->text == text;
}

bool isPasswordChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '$' ||
           u == '#' || u >= 0x80;
}

std::string readPassword(std::string_view rest)
{
    const std::size_t first = rest.find_first_not_of(" \t\r\n");
    const std::size_t last = rest.find_last_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        throw OracleError(988, "missing or invalid password(s)");
    rest = rest.substr(first, last - first + 1);
    if (rest.front() == '"') {
        if (rest.size() < 3 || rest.back() != '"' ||
            rest.substr(1, rest.size() - 2).find('"') != std::string_view::npos)
            throw OracleError(988, "missing or invalid password(s)");
        return std::string(rest.substr(1, rest.size() - 2));
    }
    for (const char c : rest)
        if (!isPasswordChar(c))
            throw OracleError(988, "missing or invalid password(s)");
    return std::string(rest);
}

}  // namespace

void parseSetRole(std::string_view oracleSql, Translation& translation)
{
    OracleLexer lexer(oracleSql);
    nextToken(lexer);  // SET
    nextToken(lexer);  // ROLE
    const std::optional<Token> role = nextToken(lexer);
    if (!role || (role->kind != Token::Kind::Word && role->kind != Token::Kind::QuotedName))
        throw OracleError(905, "missing keyword");
    // The keywords ALL and NONE; quoted, "NONE" is the name of a role like any other.
    if (role->kind == Token::Kind::Word && (role->text == "ALL" || role->text == "NONE"))
        throw OracleError(3001, "unimplemented feature: SET ROLE " + role->text);

    translation.kind = Translation::Kind::SetRole;
    translation.role = role->text;
    const std::optional<Token> next = nextToken(lexer);
    if (!next)
        return;
    if (next->kind == Token::Kind::Comma)
        throw OracleError(3001, "unimplemented feature: SET ROLE with several roles");
    if (!isWordToken(next, "IDENTIFIED") || !isWordToken(nextToken(lexer), "BY"))
        throw OracleError(933, "SQL command not properly ended");
    // The password is read from the text itself, never as tokens, so that nothing in it
    // can turn into an error message.
    translation.rolePassword = readPassword(oracleSql.substr(lexer.position()));
}

}  // namespace zorva::erpdb::sql
