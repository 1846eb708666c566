#include "core/DecimalDigits.h"

#include <gtest/gtest.h>

using namespace zorva::core;

namespace {

std::string text(const DecimalDigits& d)
{
    if (d.isZero())
        return "0";
    const std::string fraction = d.fractionDigits();
    const std::string integer = d.integerDigits();
    return (d.negative ? "-" : "") + (integer.empty() ? "0" : integer) + (fraction.empty() ? "" : "." + fraction);
}

TEST(DecimalDigitsTest, RoundsHalfAwayFromZeroOnTheDecimalValue)
{
    struct Case {
        double value;
        int places;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {2.675, 2, "2.68", "the decimal value, not the double just below it"},
        {-2.675, 2, "-2.68", "away from zero on the negative side"},
        {2.674, 2, "2.67", "below half"},
        {9.995, 2, "10", "carry through every digit"},
        {0.5, 0, "1", "no integer digits before rounding"},
        {0.4, 0, "0", "rounds to zero"},
        {-0.0004, 3, "0", "a negative that rounds to zero is plain zero"},
        {1250, -2, "1300", "negative places round to hundreds"},
        {49, -2, "0", "below half of the unit"},
        {1.5, 3, "1.5", "already short enough"},
        {1e-7, 2, "0", "far below the last place"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(roundedHalfAwayFromZero(shortestDecimal(c.value), c.places)), c.expected) << c.why;
}

TEST(DecimalDigitsTest, ShortestFormIsWhatTheDoubleShows)
{
    EXPECT_EQ(shortestDecimal(2.675), (DecimalDigits{false, "2675", 1}));
    EXPECT_EQ(shortestDecimal(-1200.0), (DecimalDigits{true, "12", 4}));
    EXPECT_EQ(shortestDecimal(0.0012), (DecimalDigits{false, "12", -2}));
    EXPECT_TRUE(shortestDecimal(0.0).isZero());
    EXPECT_EQ(text(shortestDecimal(0.0012)), "0.0012");
}

}  // namespace
