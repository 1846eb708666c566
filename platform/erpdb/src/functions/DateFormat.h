#pragma once

#include <string>
#include <string_view>

namespace zorva::erpdb::sql {

// A day number that is a date of Oracle's (4712 BC to 9999 AD); ORA-01841 otherwise.
double checkedDate(double days);

// Oracle's date masks on day numbers (days since 30/12/1899, time as the fraction).
// Elements: YYYY RRRR YYY YY RR Y MM DD DDD HH24 HH12 HH MI SS AM PM, FM (no leading
// zeros), "quoted text" and punctuation; letters are matched without regard to case.
// Throws OracleError ORA-01821 for a mask with anything else.
class DateFormat {
public:
    // TO_CHAR(date, mask)
    static std::string format(double days, std::string_view mask);
    // TO_DATE(text, mask). Parts the mask lacks default as in Oracle: the current year and
    // month, day 1, midnight. Separators in the text need not match the mask's. Throws
    // OracleError with Oracle's code for text that does not fit (ORA-01858, 01830, 01840,
    // 01843, 01847, 01850, 01851, 01852).
    static double parse(std::string_view text, std::string_view mask);

    // TRUNC(date, unit) and ROUND(date, unit) for the units DD (also DDD, J), MM (MON,
    // MONTH), Q, YYYY (Y, YY, YYY, YEAR, RRRR), HH (HH12, HH24) and MI. ROUND rounds half up:
    // noon to the next day, the 16th to the next month, July to the next year.
    // Throws OracleError ORA-01899 for another unit.
    static double truncate(double days, std::string_view unit);
    static double round(double days, std::string_view unit);
};

}  // namespace zorva::erpdb::sql
