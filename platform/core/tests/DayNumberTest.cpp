#include "core/DayNumber.h"

#include <gtest/gtest.h>

using namespace zorva::core;

namespace {

static_assert(dayNumber(dayZero()) == 0.0, "usable before any dynamic initialiser");

TEST(DayNumberTest, WholeDaysBothWays)
{
    struct Case {
        QDate date;
        double day;
    };
    const Case cases[] = {
        {QDate(1899, 12, 30), 0},
        {QDate(1900, 3, 1), 61},  // 1900 is not a leap year
        {QDate(1970, 1, 1), double(kUnixEpochDayNumber)},
        {QDate(2024, 3, 1), 45352},  // after a leap day
        {QDate(1899, 12, 29), -1},
        {QDate(1, 1, 1), -693593},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dayNumber(c.date), c.day) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(dateOf(c.day), c.date) << c.day;
    }
}

TEST(DayNumberTest, TimeOfDayIsTheFraction)
{
    EXPECT_EQ(dayNumber(QDateTime(QDate(2024, 3, 1), QTime(18, 0))), 45352.75);
    EXPECT_EQ(dayNumber(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -0.75) << "counts forward from midnight";
    EXPECT_EQ(dateOf(45352.999), QDate(2024, 3, 1));
    EXPECT_EQ(dateOf(-0.25), QDate(1899, 12, 29)) << "the whole day below";
}

// The ERP's reading for display: integer part the day, the fraction's size the time.
TEST(DayNumberTest, SplitForDisplay)
{
    struct Case {
        const char* why;
        double day;
        QDate date;
        qint64 msecs;
    };
    const Case cases[] = {
        {"noon", 45352.5, QDate(2024, 3, 1), 43'200'000},
        {"before day zero the time still counts forward", -1.25, QDate(1899, 12, 29), 21'600'000},
        {"rounds to 24:00: next day", 45352.9999999999, QDate(2024, 3, 2), 0},
        {"rounds to 24:00 before day zero: last millisecond", -1.9999999999, QDate(1899, 12, 29), 86'399'999},
    };
    for (const Case& c : cases) {
        const DayAndTime split = splitDayNumber(c.day);
        EXPECT_EQ(split.date, c.date) << c.why;
        EXPECT_EQ(split.msecsSinceMidnight, c.msecs) << c.why;
    }
}

}  // namespace
