#pragma once

#include "Decimal.h"

#include <string>
#include <string_view>

namespace zorva::erpdb::sql {

// Oracle's TO_CHAR(number, mask) for masks of 9 (digit, blank when not needed), 0 (digit,
// zero-filled from there on), "," or G (group separator), "." or D (decimal point), with
// FM (no padding), a leading or trailing S (explicit sign) or a trailing MI. Without S or
// MI the result starts with a sign position, blank for positive numbers:
// TO_CHAR(5, '09') is " 05". A number too large for the mask gives "#"s.
// Throws OracleError ORA-01481 for any other mask.
std::string formatNumber(const Decimal& value, std::string_view mask);

}  // namespace zorva::erpdb::sql
