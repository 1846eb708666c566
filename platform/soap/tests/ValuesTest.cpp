// Decimals and date-times keep exactly what the wire says, whatever the locale.

#include <soap/Values.h>

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

using zorva::soap::DateTime;
using zorva::soap::Decimal;

namespace {

// A Brazilian desktop writes 1.234,56; the wire must not.
class BrazilianLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Where the system has the locale, the C library's number formats change too.
        std::setlocale(LC_ALL, "pt_BR.UTF-8");
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
    }
};

TEST_F(BrazilianLocale, DecimalsKeepTheirDigitsAndAPoint)
{
    struct Case {
        const char* text;
        const char* canonical;
    } cases[] = {
        {"1234.56", "1234.56"},
        {"-0.50", "-0.50"},  // trailing zeros are digits too
        {"+7", "7"},
        {".5", "0.5"},
        {"007.10", "7.10"},
        {"-0.00", "0.00"},                                                                         // no negative zero
        {"123456789012345678901234567890.123456789", "123456789012345678901234567890.123456789"},  // beyond a double
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decimal::parse(c.text).text(), c.canonical) << c.text;
    EXPECT_EQ(Decimal(-42).text(), "-42");
}

TEST(Decimals, TextThatIsNotADecimalIsRefused)
{
    for (const char* text : {"", "1,5", "1.2.3", "1e5", "--1", ".", "NaN", " 1"})
        EXPECT_FALSE(Decimal::tryParse(text)) << '"' << text << '"';
    EXPECT_THROW(Decimal::parse("1,5"), std::invalid_argument);
}

TEST(DateTimes, TheOffsetOrItsAbsenceSurvivesAReadAndAWrite)
{
    struct Case {
        const char* text;
        std::optional<int> offset;
        const char* written;
    } cases[] = {
        {"2024-03-01T08:30:00-03:00", -180, "2024-03-01T08:30:00-03:00"},
        {"2024-03-01T08:30:00+05:45", 345, "2024-03-01T08:30:00+05:45"},
        {"2024-03-01T08:30:00Z", 0, "2024-03-01T08:30:00Z"},
        {"2024-03-01T08:30:00+00:00", 0, "2024-03-01T08:30:00Z"},
        {"2024-03-01T08:30:00", std::nullopt, "2024-03-01T08:30:00"},  // unspecified, not UTC
        {"2024-02-29T23:59:59.1250-14:00", -840, "2024-02-29T23:59:59.1250-14:00"},
    };
    for (const Case& c : cases) {
        const DateTime value = DateTime::parse(c.text);
        EXPECT_EQ(value.offsetMinutes, c.offset) << c.text;
        EXPECT_EQ(value.text(), c.written) << c.text;
    }
}

TEST(DateTimes, ImpossibleDatesAndMalformedTextAreRefused)
{
    for (const char* text : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-03-01 08:30:00", "2024-03-01",
                             "2024-03-01T08:30:00+15:00", "2024-03-01T08:30:00-03", "2024-03-01T25:00:00"})
        EXPECT_FALSE(DateTime::tryParse(text)) << text;
}

TEST(Base64, StreamBodiesRoundTripAndBadTextIsRefused)
{
    const std::string bytes("\0\x01\xff<xml/>", 9);
    EXPECT_EQ(zorva::soap::fromBase64(zorva::soap::toBase64(bytes)), bytes);
    EXPECT_EQ(zorva::soap::fromBase64("aGVs\nbG8="), "hello");
    EXPECT_THROW(zorva::soap::fromBase64("a*b="), std::invalid_argument);
}

}  // namespace
