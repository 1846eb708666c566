#pragma once

#include <QDate>
#include <QDateTime>

namespace zorva::core {

// The ERP keeps a date-time as a day number: whole days since 30/12/1899 (day 0), the
// fraction being the time of day (0.5 is noon). Everything here is constexpr or a plain
// function, so it is usable before any dynamic initialiser of a loading module has run.

inline constexpr qint64 kDayZeroJulianDay = 2415019;  // 30/12/1899
inline constexpr qint64 kUnixEpochDayNumber = 25569;  // 01/01/1970
inline constexpr qint64 kMsecsPerDay = 86'400'000;

// Day 0 as a QDate.
constexpr QDate dayZero()
{
    return QDate::fromJulianDay(kDayZeroJulianDay);
}

// Whole days from 30/12/1899 to `date` (negative before it).
constexpr double dayNumber(QDate date)
{
    return static_cast<double>(date.toJulianDay() - kDayZeroJulianDay);
}

// The date plus the time of day as a fraction of 24 hours; the fraction always counts
// forward from the date's midnight.
double dayNumber(const QDateTime& dateTime);

// The day a day number falls on, the time of day dropped: the largest whole day not
// above it (-0.25 is 29/12/1899).
QDate dateOf(double dayNumber);

// How the ERP shows a day number: the integer part is the day and the fraction's size
// the time after its midnight, so -1.25 is 29/12/1899 06:00 (not 28/12 18:00). The time
// is rounded to the millisecond; a time that rounds to 24:00 moves to the next day
// (before day 0 it stays at 23:59:59.999).
struct DayAndTime {
    QDate date;
    qint64 msecsSinceMidnight = 0;
};
DayAndTime splitDayNumber(double dayNumber);

}  // namespace zorva::core
