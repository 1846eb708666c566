#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorva::erpdb::sql {

// Oracle's character functions on UTF-8 text, counting characters, not bytes. Oracle has
// no empty text, so a result that would be empty is nothing (NULL).
namespace text {

std::int64_t length(std::string_view s);
// SUBSTR: position 0 acts as 1, a negative one counts from the end; a length below 1,
// or a start beyond either end, gives nothing.
std::optional<std::string> substr(std::string_view s, std::int64_t position, std::optional<std::int64_t> length);
// INSTR: the character position of the occurrence-th `sub`, searching backwards from the
// end for a negative position; 0 when not found. Throws OracleError ORA-01428 for an
// occurrence below 1.
std::int64_t instr(std::string_view s, std::string_view sub, std::int64_t position, std::int64_t occurrence);
// LPAD/RPAD: `s` cut or padded with repetitions of `pad` to `width` characters (at most
// 4000, the longest text Oracle's SQL holds).
std::optional<std::string> pad(std::string_view s, std::int64_t width, std::string_view pad, bool left);
// LTRIM/RTRIM/TRIM: removes the characters of `set` from the chosen ends.
std::optional<std::string> trim(std::string_view s, std::string_view set, bool leading, bool trailing);
std::optional<std::string> replace(std::string_view s, std::string_view from, std::string_view to);

}  // namespace text

}  // namespace zorva::erpdb::sql
