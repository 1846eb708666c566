#pragma once

#include "SqlNode.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace zorva::erpdb::sql {

// How a date becomes text where Oracle would use the session's default date format.
inline constexpr const char* kDefaultDateFormat = "DD/MM/YYYY";

// What the translator can tell about dates on rewritten nodes. Dates are day numbers, so
// SQLite cannot tell a date from a number; these say where a value is certainly a date:
// SYSDATE, TO_DATE, TRUNC and ROUND of a date, ADD_MONTHS, LAST_DAY, NEXT_DAY, a date plus or minus a number, NVL,
// GREATEST, MIN or MAX of a date, a CASE whose first result is a date.
bool isDateExpression(const NodeList& nodes, std::size_t first, std::size_t last);
// The same for the first of a call's comma-separated arguments.
bool firstArgumentIsDate(const NodeList& arguments);

// For a query level, one flag per result column of its first query block: true where
// the column is certainly a date. Nothing when a "*" covers a stored table, whose columns
// the translator does not know (SQLite reports their declared types itself).
std::optional<std::vector<bool>> dateColumns(const NodeList& level);

}  // namespace zorva::erpdb::sql
