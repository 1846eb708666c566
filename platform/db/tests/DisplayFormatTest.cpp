/*
 * Checks FormatFloat, FormatGeneral and FormatDateTime against a fixed FormatSettings built by
 * brazil(), so the results do not depend on the host's locale. A number pattern has up to three
 * sections separated by ';', for positive, negative and zero values. It uses '#' and '0' as digit
 * places, ',' to switch on grouping, and quoted literals, and it rounds half away from zero on the
 * decimal value. A date is a day count from 30/12/1899, with the fraction giving the time of day.
 * One test replaces the process-wide settings through setCurrent and restores them afterwards.
 */
#include "db/DisplayFormat.h"

#include <gtest/gtest.h>

#include <limits>

using zorva::db::FormatDateTime;
using zorva::db::FormatFloat;
using zorva::db::FormatGeneral;
using zorva::db::FormatSettings;

namespace {

// The sample host's locale: ',' for decimals, '.' for thousands.
FormatSettings brazil()
{
    // Fields left unset keep FormatSettings' defaults; the 'c' date cases below take their date
    // and time layout from those defaults.
    FormatSettings s;
    s.decimalSeparator = QLatin1Char(',');
    s.thousandSeparator = QLatin1Char('.');
    // There are seven day names starting with Sunday, so a Monday day number picks index 1, 'Seg'.
    s.shortDayNames = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};
    s.shortMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
    return s;
}

// One FormatFloat expectation; why is printed when the result differs.
struct FloatCase {
    const char* pattern;
    double value;
    const char* expected;
    const char* why;
};

class FormatFloatTable : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTable, FormatsAsTheReportShowsIt)
{
    const FloatCase& c = GetParam();
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value, brazil()), QString::fromUtf8(c.expected)) << c.why;
}

// Worked cases: under '#,0', 999.5 rounds to 1000 before grouping and gives '1.000'. Under
// '#,0;-#,0', -0.4 rounds to 0, so the negative section is skipped and no sign appears. 2.675 is
// held in binary as 2.67499…, yet the expected '2,68' shows that rounding works on the decimal
// value. A trailing empty section counts as absent, so -2 falls back to the positive section with
// a minus sign.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatFloatTable,
    ::testing::Values(FloatCase{"#,0", 1234567, "1.234.567", "grouping by thousands"},
                      FloatCase{"#,0", 999.5, "1.000", "rounding carries into a new group"},
                      FloatCase{"#,0", 0, "0", "a zero keeps its one '0' digit"},
                      FloatCase{"#,0;-#,0", -1234, "-1.234", "explicit negative section"},
                      FloatCase{"#,0;-#,0", -0.4, "0", "rounds to zero: no sign"},
                      FloatCase{"#,0.000;-#,0.000", -0.0004, "0,000", "no '-0,000' for a tiny negative"},
                      FloatCase{"#,0.000;-#,0.000", 0.0005, "0,001", "half away from zero"},
                      FloatCase{"#,0.000;-#,0.000", -0.0005, "-0,001", "half away from zero, negative side"},
                      FloatCase{"#,0.00;-#,0.00", 2.675, "2,68", "rounds the decimal 2.675, not the binary 2.67499.."},
                      FloatCase{"#,0.00;-#,0.00", 1.005, "1,01", "same for 1.005"},
                      FloatCase{"#,0.00;-#,0.00", -1234.5, "-1.234,50", "negative with grouping and decimals"},
                      FloatCase{"#,0.0000;-#,0.0000", 12.34567, "12,3457", "four decimals"},
                      FloatCase{"#,0.000", 9999999.9996, "10.000.000,000", "carry through every digit"},
                      FloatCase{"#,0.000", -5, "-5,000", "no negative section: a leading minus"},
                      FloatCase{"#,0", 1e15, "1.000.000.000.000.000", "large numbers keep every digit"},
                      FloatCase{"#,0.00", 123456789012.345, "123.456.789.012,35", "large number with decimals"},
                      FloatCase{"0.##", 2.5, "2,5", "optional decimals drop trailing zeros"},
                      FloatCase{"0.##", 2, "2", "no decimals left: no separator"},
                      FloatCase{"000", 7, "007", "leading zeros"},
                      FloatCase{"#", 0, "", "'#' alone prints nothing for zero"},
                      FloatCase{"0.00", 1234.5, "1234,50", "no ',' in the pattern: no grouping"},
                      FloatCase{"#,0.00;(#,0.00);'zero'", -3, "(3,00)", "literals around the number"},
                      FloatCase{"#,0.00;(#,0.00);'zero'", 0.001, "zero",
                                "zero section for a value that rounds to zero"},
                      FloatCase{"\"R$ \"#,0.00", 1500, "R$ 1.500,00", "quoted prefix"},
                      FloatCase{"#,0.00;", -2, "-2,00", "empty negative section: the positive one with a minus"}));

// NaN and infinities skip the pattern and come back as NAN and INF, with a sign for negative
// infinity.
TEST(FormatFloat, NonFiniteValuesDoNotCrash)
{
    EXPECT_EQ(FormatFloat("#,0", std::numeric_limits<double>::quiet_NaN(), brazil()), "NAN");
    EXPECT_EQ(FormatFloat("#,0", -std::numeric_limits<double>::infinity(), brazil()), "-INF");
}

// The general form keeps at most 15 significant digits, so 0.30000000000000004 prints as '0,3'.
// 1e15 needs 16 digits and switches to exponent form, as does the small 0.00001, and negative zero
// loses its sign.
TEST(FormatGeneral, ShortestFormWithUpToFifteenDigits)
{
    const FormatSettings s = brazil();
    EXPECT_EQ(FormatGeneral(1234, s), "1234");
    EXPECT_EQ(FormatGeneral(0.1 + 0.2, s), "0,3");
    EXPECT_EQ(FormatGeneral(-2.5, s), "-2,5");
    EXPECT_EQ(FormatGeneral(-0.0, s), "0");
    EXPECT_EQ(FormatGeneral(1e15, s), "1E15");
    EXPECT_EQ(FormatGeneral(0.00001, s), "1E-5");
    // An empty pattern falls back to the general form.
    EXPECT_EQ(FormatFloat("", 1.5, s), "1,5");
}

// Swapping the two separators swaps them in the output as well; -1234.5678 rounds to three
// decimals as 1234.568.
TEST(FormatFloat, FollowsTheGivenSeparators)
{
    FormatSettings us = brazil();
    us.decimalSeparator = QLatin1Char('.');
    us.thousandSeparator = QLatin1Char(',');
    EXPECT_EQ(FormatFloat("#,0.000;-#,0.000", -1234.5678, us), "-1,234.568");
}

struct DateCase {
    const char* pattern;
    double day;
    const char* expected;
    const char* why;
};

// Worked cases: 37613.75 has a fraction of 0.75, which is 18 of 24 hours, so the 12-hour clock
// shows 6 pm. 37613.9999999999 is close enough to midnight that the time rounds up to 00:00 and
// the date moves on to 24/12. 'mm' straight after 'hh' is read as minutes, not as the month.
class FormatDateTimeTable : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTimeTable, FormatsDayNumbers)
{
    const DateCase& c = GetParam();
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), c.day, brazil()), QString::fromUtf8(c.expected)) << c.why;
}

// 37613 is 23/12/2002, a Monday; 0.75 is 18:00.
INSTANTIATE_TEST_SUITE_P(
    Dates, FormatDateTimeTable,
    ::testing::Values(DateCase{"dd/mm/yyyy", 37613, "23/12/2002", "the module's short date"},
                      DateCase{"dd/mm/yyyy", 0, "30/12/1899", "day zero"},
                      DateCase{"dd/mm/yyyy", 1, "31/12/1899", "day one"},
                      DateCase{"dd/mm/yyyy", 37613.999, "23/12/2002", "the time does not move the date"},
                      DateCase{"mm/dd/yyyy hh:nn", 37613.75, "12/23/2002 18:00", "month first, as the report footer"},
                      DateCase{"dd/mm/yyyy hh:mm", 37613 + (9 * 60 + 5) / 1440.0, "23/12/2002 09:05",
                               "mm right after hh is minutes"},
                      DateCase{"hh:nn:ss", 0.5 + 1.0 / 86400, "12:00:01", "seconds"},
                      DateCase{"hh:nn:ss", 10.0 / 24, "10:00:00", "10/24 is not 09:59:59.999"},
                      DateCase{"dd/mm/yyyy hh:nn", 37613.9999999999, "24/12/2002 00:00",
                               "rounding to the next midnight moves the date"},
                      DateCase{"d/m/yy", 37290, "3/2/02", "short forms without padding"},
                      DateCase{"ddd dd/mm/yyyy", 37613, "Seg 23/12/2002", "short day name"},
                      DateCase{"dd mmm yyyy", 37613, "23 dez 2002", "short month name"},
                      DateCase{"h:nn am/pm", 37613.75, "6:00 pm", "12-hour clock"},
                      DateCase{"\"dia\" d", 37613, "dia 23", "quoted literal is not read as tokens"},
                      DateCase{"c", 37613.75, "23/12/2002 18:00:00", "short date and long time"},
                      DateCase{"c", 37613, "23/12/2002", "no time part: date only"}));

// Day numbers outside the valid span yield empty text rather than an exception. The span runs from
// -693593 to the end of day 2958465, so 2958465.5 still formats and 2958466 does not.
TEST(FormatDateTime, NumbersOutsideTheDatesGiveEmptyText)
{
    struct Case {
        double day;
        const char* expected;
    };
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {1e300, ""},  // more days than a day count holds
        {-1e300, ""},
        {-693593, "01/01/0001"},  // the first date
        {-693594, ""},
        {2958465.5, "31/12/9999"},  // the last date
        {2958466, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy", c.day, brazil()), QString::fromUtf8(c.expected)) << c.day;
}

// setCurrent changes what FormatFloat uses when no settings are passed. A failing EXPECT does not
// end the test early, so the previous settings are always put back.
TEST(FormatSettings, ProcessWideSettingsCanBeReplaced)
{
    const FormatSettings before = FormatSettings::current();
    FormatSettings s = brazil();
    s.decimalSeparator = QLatin1Char('.');
    s.thousandSeparator = QLatin1Char(' ');
    FormatSettings::setCurrent(s);
    EXPECT_EQ(FormatFloat("#,0.0", 1234.5), "1 234.5");
    FormatSettings::setCurrent(before);
}

TEST(FormatSettings, FromLocaleTakesSeparatorsAndNames)
{
    // fromLocale gives the short date in this module's token syntax, dd/mm/yyyy, and long day
    // names starting with Sunday.
    const FormatSettings s = FormatSettings::fromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(s.decimalSeparator, QLatin1Char(','));
    EXPECT_EQ(s.thousandSeparator, QLatin1Char('.'));
    EXPECT_EQ(s.shortDateFormat, "dd/mm/yyyy");
    ASSERT_EQ(s.longDayNames.size(), 7);
    EXPECT_EQ(s.longDayNames[0], "domingo");
}

}  // namespace
