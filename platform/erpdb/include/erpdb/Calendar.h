#pragma once

#include "erpdb/Export.h"
#include "erpdb/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace zorva::erpdb {

// Broken-down calendar time (proleptic Gregorian).
struct CivilTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// Conversions between day numbers (days since 30/12/1899) and calendar time.
// Times are rounded to the nearest second.
ERPDB_EXPORT DateTime toDateTime(const CivilTime& t);
ERPDB_EXPORT CivilTime toCivil(DateTime d);
// Oracle's dates run from 4712 BC to 9999 AD; beyond, a day number is no date at all.
ERPDB_EXPORT bool isOracleDate(DateTime d);

// "dd/mm/yyyy hh:nn:ss"
ERPDB_EXPORT std::string formatDateTime(DateTime d);
// Reads "dd/mm/yyyy" with an optional " hh:nn" or " hh:nn:ss"; nothing when it is not a valid date.
ERPDB_EXPORT std::optional<DateTime> parseDateTime(std::string_view text);

// The local computer's clock.
ERPDB_EXPORT DateTime localNow();

} // namespace zorva::erpdb
