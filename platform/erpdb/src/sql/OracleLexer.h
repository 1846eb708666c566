#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorva::erpdb::sql {

// Splits Oracle SQL text into tokens. Literals, quoted names and comments are read whole,
// so that nothing inside them is ever taken for code. Throws OracleError for malformed
// text: ORA-01756 (unterminated literal), ORA-01740/01741 (bad quoted name), ORA-01742
// (unterminated comment), ORA-00911 (a character Oracle does not accept).
class OracleLexer {
public:
    struct Token {
        enum class Kind {
            Word,
            QuotedName,
            String,
            Number,
            Parameter,
            Operator,
            OpenParen,
            CloseParen,
            Comma,
            Dot,
            Semicolon,
            Comment,
        };
        Kind kind = Kind::Word;
        std::string text;        // Word upper-cased; String and QuotedName unquoted;
                                 // Parameter upper-cased without its colon; Comment as written
        std::size_t offset = 0;  // byte offset of the token in the text
        bool lineComment = false;
    };

    explicit OracleLexer(std::string_view text) : m_text(text) {}

    // The next token, skipping blanks; nothing at the end of the text.
    std::optional<Token> next();
    // Byte offset where the next token would start (after the last one read).
    std::size_t position() const { return m_pos; }

private:
    Token word();
    Token number();
    Token quotedString(std::size_t start, std::size_t quote);
    Token alternativeQuotedString(std::size_t start, std::size_t quote);
    Token quotedName();
    Token parameter();
    Token comment();
    Token symbol();

    std::string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace zorva::erpdb::sql
