#include "OracleKeywords.h"

#include <algorithm>
#include <array>

namespace zorva::erpdb::sql {

namespace {

constexpr std::array<std::string_view, 72> kKeywords = {
    "ALL",       "AND",       "ANY",     "AS",      "ASC",    "BEGIN",     "BETWEEN",   "BY",        "CASE",
    "CONNECT",   "CROSS",     "CURRENT", "DECLARE", "DELETE", "DESC",      "DISTINCT",  "ELSE",      "END",
    "ESCAPE",    "EXCEPT",    "EXISTS",  "FETCH",   "FIRST",  "FOLLOWING", "FOR",       "FROM",      "FULL",
    "GROUP",     "HAVING",    "IN",      "INNER",   "INSERT", "INTERSECT", "INTO",      "IS",        "JOIN",
    "LAST",      "LEFT",      "LIKE",    "LIMIT",   "MINUS",  "NATURAL",   "NOT",       "NULLS",     "OFFSET",
    "ON",        "ONLY",      "OR",      "ORDER",   "OUTER",  "OVER",      "PARTITION", "PRECEDING", "PRIOR",
    "RANGE",     "RETURNING", "RIGHT",   "ROWS",    "SELECT", "SET",       "SOME",      "START",     "THEN",
    "UNBOUNDED", "UNION",     "UNIQUE",  "UPDATE",  "USING",  "VALUES",    "WHEN",      "WHERE",     "WITH",
};
static_assert(std::is_sorted(kKeywords.begin(), kKeywords.end()));

}  // namespace

bool isKeyword(std::string_view upperWord)
{
    return std::binary_search(kKeywords.begin(), kKeywords.end(), upperWord);
}

}  // namespace zorva::erpdb::sql
