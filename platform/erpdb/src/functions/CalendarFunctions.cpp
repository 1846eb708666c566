// Oracle's calendar functions on day numbers: ORA_ADD_MONTHS, ORA_LAST_DAY,
// ORA_MONTHS_BETWEEN, ORA_NEXT_DAY and ORA_EXTRACT (EXTRACT(field FROM date)).
// The time of day of a date passes through unchanged.
#include "FunctionLibrary.h"

#include "AsciiCase.h"
#include "DateFormat.h"
#include "FunctionCall.h"

#include "erpdb/Calendar.h"
#include "erpdb/OracleError.h"

#include <array>
#include <cmath>

namespace zorva::erpdb::sql {

namespace {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

double dayNumber(const CivilTime& t)
{
    return checkedDate(toDateTime(t).days);
}

// The date and the time of day apart, so that moving the date keeps the time exactly.
struct DayAndTime {
    CivilTime day;      // at midnight
    double time = 0.0;  // fraction of a day
};

DayAndTime split(double days)
{
    const double midnight = std::floor(days);
    DayAndTime parts{toCivil({midnight}), days - midnight};
    return parts;
}

// A date moved by whole months. The last day of a month, or a day the target month lacks,
// becomes the last day of the target month (31/01 + 1 month = 29/02 in a leap year).
void addMonths(FunctionCall& call)
{
    const std::optional<double> date = call.date(0);
    const std::optional<Decimal> months = call.number(1);
    if (!date || !months)
        return call.setNull();
    const double whole = std::trunc(months->toDouble());
    DayAndTime parts = split(*date);
    CivilTime& d = parts.day;
    const bool lastDay = d.day == daysInMonth(d.year, d.month);
    const double monthIndex = d.year * 12.0 + (d.month - 1) + whole;
    if (std::abs(monthIndex) > 12.0 * 20000)
        throw OracleError(1841, "(full) year must be between -4713 and +9999, and not be 0");
    const auto index = static_cast<long long>(monthIndex);
    d.year = static_cast<int>(index >= 0 ? index / 12 : (index - 11) / 12);
    d.month = static_cast<int>(index - d.year * 12LL) + 1;
    const int last = daysInMonth(d.year, d.month);
    if (lastDay || d.day > last)
        d.day = last;
    call.setReal(dayNumber(d) + parts.time);
}

void lastDay(FunctionCall& call)
{
    const std::optional<double> date = call.date(0);
    if (!date)
        return call.setNull();
    DayAndTime parts = split(*date);
    parts.day.day = daysInMonth(parts.day.year, parts.day.month);
    call.setReal(dayNumber(parts.day) + parts.time);
}

// Whole months when both dates fall on the same day of the month or both on the last
// day of their months; otherwise the rest is counted in days (with their times) of 31.
void monthsBetween(FunctionCall& call)
{
    const std::optional<double> first = call.date(0);
    const std::optional<double> second = call.date(1);
    if (!first || !second)
        return call.setNull();
    const DayAndTime a = split(*first);
    const DayAndTime b = split(*second);
    const double months = (a.day.year - b.day.year) * 12.0 + (a.day.month - b.day.month);
    const bool bothLast =
        a.day.day == daysInMonth(a.day.year, a.day.month) && b.day.day == daysInMonth(b.day.year, b.day.month);
    if (a.day.day == b.day.day || bothLast)
        return call.setReal(months);
    const double days = (a.day.day + a.time) - (b.day.day + b.time);
    call.setNumber(Decimal::fromComputed(months + days / 31.0));
}

// The first date after `date` that falls on the weekday named in the session's date
// language (Oracle's default, English), by its full name or its abbreviation.
void nextDay(FunctionCall& call)
{
    static constexpr std::array<std::string_view, 7> kDays = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                              "THURSDAY", "FRIDAY", "SATURDAY"};
    const std::optional<double> date = call.date(0);
    const std::optional<std::string> name = call.text(1);
    if (!date || !name)
        return call.setNull();
    const std::string wanted = upperAscii(*name);
    int weekday = -1;
    for (std::size_t i = 0; i < kDays.size(); ++i)
        if (wanted == kDays[i] || wanted == kDays[i].substr(0, 3))
            weekday = static_cast<int>(i);
    if (weekday < 0)
        throw OracleError(1846, "not a valid day of the week");
    // Day 0 (30/12/1899) was a Saturday.
    const double midnight = std::floor(*date);
    const int current = static_cast<int>(std::fmod(std::fmod(midnight + 6.0, 7.0) + 7.0, 7.0));
    const int ahead = (weekday - current + 6) % 7 + 1;
    call.setReal(checkedDate(*date + ahead));
}

// EXTRACT(YEAR | MONTH | DAY FROM date); the translator passes the field as text.
// A DATE has no time zone, and Oracle takes no time fields from it either.
void extract(FunctionCall& call)
{
    const std::optional<std::string> field = call.text(0);
    const std::optional<double> date = call.date(1);
    if (!field)
        return call.setNull();
    const bool known = *field == "YEAR" || *field == "MONTH" || *field == "DAY";
    if (!known)
        throw OracleError(30076, "invalid extract field for extract source");
    if (!date)
        return call.setNull();
    const CivilTime t = split(*date).day;
    const int value = *field == "YEAR" ? t.year : *field == "MONTH" ? t.month : t.day;
    call.setNumber(Decimal::fromInteger(value));
}

}  // namespace

void registerCalendarFunctions(sqlite3* db)
{
    registerFunction(db, "ORA_ADD_MONTHS", 2, 2, addMonths);
    registerFunction(db, "ORA_LAST_DAY", 1, 1, lastDay);
    registerFunction(db, "ORA_MONTHS_BETWEEN", 2, 2, monthsBetween);
    registerFunction(db, "ORA_NEXT_DAY", 2, 2, nextDay);
    registerFunction(db, "ORA_EXTRACT", 2, 2, extract);
}

}  // namespace zorva::erpdb::sql
