#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorva::erpdb::sql {

// Oracle's character functions on UTF-8 text, counting characters, not bytes. Oracle has
// no empty text, so a result that would be empty is nothing (NULL).
namespace text {

// The longest text Oracle's SQL holds, in bytes (a VARCHAR2 value in SQL).
inline constexpr std::size_t kMaxTextBytes = 4000;
// The longest prefix of `s` within `maxBytes` that ends between characters.
std::string_view prefixWithin(std::string_view s, std::size_t maxBytes);
// ORA-01489, what Oracle answers for a text result past kMaxTextBytes.
[[noreturn]] void textTooLong();

std::int64_t length(std::string_view s);
// SUBSTR: position 0 acts as 1, a negative one counts from the end; a length below 1,
// or a start beyond either end, gives nothing.
std::optional<std::string> substr(std::string_view s, std::int64_t position, std::optional<std::int64_t> length);
// INSTR: the character position of the occurrence-th `sub`, searching backwards from the
// end for a negative position; 0 when not found. Throws OracleError ORA-01428 for an
// occurrence below 1.
std::int64_t instr(std::string_view s, std::string_view sub, std::int64_t position, std::int64_t occurrence);
// LPAD/RPAD: `s` cut or padded with repetitions of `pad` to `width` characters; as in
// Oracle's SQL a larger result is cut to the longest text (kMaxTextBytes), never refused.
std::optional<std::string> pad(std::string_view s, std::int64_t width, std::string_view pad, bool left);
// LTRIM/RTRIM/TRIM: removes the characters of `set` from the chosen ends.
std::optional<std::string> trim(std::string_view s, std::string_view set, bool leading, bool trailing);
// REPLACE: throws ORA-01489 as soon as the result grows past kMaxTextBytes, before building it.
std::optional<std::string> replace(std::string_view s, std::string_view from, std::string_view to);
// TRANSLATE: each character of `s` found in `from` becomes the character at the same
// place in `to`, or goes when `to` is shorter; the first place of a repeated one counts.
std::optional<std::string> translate(std::string_view s, std::string_view from, std::string_view to);
// INITCAP: the first letter of each word in upper case, the others in lower case; words
// are runs of letters and digits (any character beyond ASCII counts as a letter).
std::string initcap(std::string_view s);
// CHR and ASCII in a UTF-8 database: a character's code is the number its bytes make,
// most significant first (CHR(65) = 'A', CHR(50089) = 'é', ASCII('é') = 50089).
std::string characterOfCode(std::uint32_t code);
std::uint32_t codeOfFirstCharacter(std::string_view s);

}  // namespace text

}  // namespace zorva::erpdb::sql
