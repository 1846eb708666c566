#include "OracleLexer.h"

#include "AsciiCase.h"
#include "functions/OracleCase.h"

#include "erpdb/OracleError.h"

namespace zorva::erpdb::sql {

namespace {

bool isLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}
bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}
bool isNameChar(unsigned char c)
{
    return isLetter(c) || isDigit(c) || c == '_' || c == '$' || c == '#';
}
bool isBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

[[noreturn]] void unterminatedString()
{
    throw OracleError(1756, "quoted string not properly terminated");
}

}  // namespace

std::optional<OracleLexer::Token> OracleLexer::next()
{
    while (m_pos < m_text.size() && isBlank(static_cast<unsigned char>(m_text[m_pos])))
        ++m_pos;
    if (m_pos >= m_text.size())
        return std::nullopt;

    const auto at = [&](std::size_t i) -> unsigned char {
        return i < m_text.size() ? static_cast<unsigned char>(m_text[i]) : 0;
    };
    const unsigned char c = at(m_pos);
    if ((c == '-' && at(m_pos + 1) == '-') || (c == '/' && at(m_pos + 1) == '*'))
        return comment();
    if (c == '\'')
        return quotedString(m_pos, m_pos);
    // N'...' (national text), q'[...]' and Nq'[...]' (alternative quoting)
    if (c == 'n' || c == 'N') {
        if (at(m_pos + 1) == '\'')
            return quotedString(m_pos, m_pos + 1);
        if ((at(m_pos + 1) == 'q' || at(m_pos + 1) == 'Q') && at(m_pos + 2) == '\'')
            return alternativeQuotedString(m_pos, m_pos + 2);
    }
    if ((c == 'q' || c == 'Q') && at(m_pos + 1) == '\'')
        return alternativeQuotedString(m_pos, m_pos + 1);
    if (isLetter(c))
        return word();
    if (isDigit(c) || (c == '.' && isDigit(at(m_pos + 1))))
        return number();
    if (c == '"')
        return quotedName();
    if (c == ':' && isNameChar(at(m_pos + 1)))
        return parameter();
    return symbol();
}

OracleLexer::Token OracleLexer::word()
{
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && isNameChar(static_cast<unsigned char>(m_text[m_pos])))
        ++m_pos;
    // Oracle folds names with its own case rules, accented letters included.
    return {Token::Kind::Word, upperText(m_text.substr(start, m_pos - start)), start};
}

OracleLexer::Token OracleLexer::number()
{
    const std::size_t start = m_pos;
    const auto digits = [&] {
        while (m_pos < m_text.size() && isDigit(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
    };
    digits();
    if (m_pos < m_text.size() && m_text[m_pos] == '.') {
        ++m_pos;
        digits();
    }
    if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
        std::size_t p = m_pos + 1;
        if (p < m_text.size() && (m_text[p] == '+' || m_text[p] == '-'))
            ++p;
        if (p < m_text.size() && isDigit(static_cast<unsigned char>(m_text[p]))) {
            m_pos = p;
            digits();
        }
    }
    return {Token::Kind::Number, upperAscii(m_text.substr(start, m_pos - start)), start};
}

OracleLexer::Token OracleLexer::quotedString(std::size_t start, std::size_t quote)
{
    std::string content;
    std::size_t p = quote + 1;
    for (;;) {
        if (p >= m_text.size())
            unterminatedString();
        if (m_text[p] == '\'') {
            if (p + 1 < m_text.size() && m_text[p + 1] == '\'') {
                content += '\'';
                p += 2;
                continue;
            }
            break;
        }
        content += m_text[p++];
    }
    m_pos = p + 1;
    return {Token::Kind::String, std::move(content), start};
}

OracleLexer::Token OracleLexer::alternativeQuotedString(std::size_t start, std::size_t quote)
{
    if (quote + 1 >= m_text.size())
        unterminatedString();
    const char open = m_text[quote + 1];
    if (isBlank(static_cast<unsigned char>(open)))
        unterminatedString();
    char close = open;
    switch (open) {
    case '[':
        close = ']';
        break;
    case '{':
        close = '}';
        break;
    case '<':
        close = '>';
        break;
    case '(':
        close = ')';
        break;
    default:
        break;
    }
    const std::size_t from = quote + 2;
    for (std::size_t p = from; p + 1 < m_text.size(); ++p) {
        if (m_text[p] == close && m_text[p + 1] == '\'') {
            m_pos = p + 2;
            return {Token::Kind::String, std::string(m_text.substr(from, p - from)), start};
        }
    }
    unterminatedString();
}

OracleLexer::Token OracleLexer::quotedName()
{
    const std::size_t start = m_pos;
    const std::size_t end = m_text.find('"', start + 1);
    if (end == std::string_view::npos)
        throw OracleError(1740, "missing double quote in identifier");
    if (end == start + 1)
        throw OracleError(1741, "illegal zero-length identifier");
    m_pos = end + 1;
    return {Token::Kind::QuotedName, std::string(m_text.substr(start + 1, end - start - 1)), start};
}

OracleLexer::Token OracleLexer::parameter()
{
    const std::size_t start = m_pos++;
    while (m_pos < m_text.size() && isNameChar(static_cast<unsigned char>(m_text[m_pos])))
        ++m_pos;
    return {Token::Kind::Parameter, upperAscii(m_text.substr(start + 1, m_pos - start - 1)), start};
}

OracleLexer::Token OracleLexer::comment()
{
    const std::size_t start = m_pos;
    if (m_text[start] == '-') {
        const std::size_t end = m_text.find('\n', start);
        m_pos = end == std::string_view::npos ? m_text.size() : end;
        Token token{Token::Kind::Comment, std::string(m_text.substr(start, m_pos - start)), start};
        if (!token.text.empty() && token.text.back() == '\r')
            token.text.pop_back();
        token.lineComment = true;
        return token;
    }
    const std::size_t end = m_text.find("*/", start + 2);
    if (end == std::string_view::npos)
        throw OracleError(1742, "comment not properly terminated");
    m_pos = end + 2;
    return {Token::Kind::Comment, std::string(m_text.substr(start, m_pos - start)), start};
}

OracleLexer::Token OracleLexer::symbol()
{
    const std::size_t start = m_pos;
    const char c = m_text[start];
    const char n = start + 1 < m_text.size() ? m_text[start + 1] : '\0';
    const auto make = [&](Token::Kind kind, std::size_t length) {
        m_pos = start + length;
        return Token{kind, std::string(m_text.substr(start, length)), start};
    };
    switch (c) {
    case '(':
        return make(Token::Kind::OpenParen, 1);
    case ')':
        return make(Token::Kind::CloseParen, 1);
    case ',':
        return make(Token::Kind::Comma, 1);
    case '.':
        return make(Token::Kind::Dot, 1);
    case ';':
        return make(Token::Kind::Semicolon, 1);
    case '+':
    case '-':
    case '*':
    case '/':
        return make(Token::Kind::Operator, 1);
    case '|':
        if (n == '|')
            return make(Token::Kind::Operator, 2);
        break;
    case '<':
        return make(Token::Kind::Operator, n == '=' || n == '>' ? 2 : 1);
    case '>':
        return make(Token::Kind::Operator, n == '=' ? 2 : 1);
    case '=':
        return make(Token::Kind::Operator, n == '>' ? 2 : 1);
    case '!':
    case '^':
    case '~':
        if (n == '=')
            return make(Token::Kind::Operator, 2);
        break;
    case ':':
        if (n == '=')
            return make(Token::Kind::Operator, 2);
        break;
    case '@':
        throw OracleError(3001, "unimplemented feature: database links");
    default:
        break;
    }
    throw OracleError(911, "invalid character");
}

}  // namespace zorva::erpdb::sql
