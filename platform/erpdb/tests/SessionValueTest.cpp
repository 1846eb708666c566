/*
 * Checks Value's conversions between kinds, and the text of OracleError, without any database or
 * session. Values are made with Value's static constructors and read with asText, asDouble,
 * asInteger, asDate and asBlob. A conversion that cannot be made throws OracleError, and the tests
 * compare its code.
 */
#include <testing/ErpInstallation.h>

#include "erpdb/Calendar.h"

namespace zorva::erpdb::testing {

using namespace zorva::test;
namespace {

// Each kind's text form: a number in its shortest exact decimal, -0.0 as "0", NULL as empty, a
// date as dd/mm/yyyy hh:nn:ss and a blob as two upper-case hex digits per byte.
TEST(SessionValueTest, TextFormOfValues)
{
    struct Case {
        Value value;
        std::string text;
    };
    const Case cases[] = {
        {Value::real(1.5), "1.5"},
        {Value::real(3), "3"},      // no trailing ".0"
        {Value::real(0.1), "0.1"},  // shortest form that reads back exactly
        {Value::real(-2.25), "-2.25"},
        {Value::real(-0.0), "0"},
        {Value::real(1234567890123.0), "1234567890123"},  // no exponent in the everyday range
        {Value::real(0.000125), "0.000125"},
        {Value::integer(-42), "-42"},
        {Value::null(), ""},
        {Value::text("Picanha"), "Picanha"},
        {Value::date(toDateTime({2024, 2, 29, 23, 5, 9})), "29/02/2024 23:05:09"},
        {Value::blob({0x0A, 0xFF}), "0AFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.asText(), c.text);
}

TEST(SessionValueTest, NumbersFromOtherKinds)
{
    // Spaces around a number are accepted; an empty text is NULL and reads as 0.
    EXPECT_EQ(Value::text(" 12.5 ").asDouble(), 12.5);
    EXPECT_EQ(Value::text("").asDouble(), 0) << "an empty text is null";
    EXPECT_EQ(Value::null().asInteger(), 0);
    // 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(Value::real(2.5).asInteger(), 3) << "halves round away from zero";
    EXPECT_EQ(Value::real(-2.5).asInteger(), -3);
    EXPECT_EQ(Value::date({45000.75}).asDouble(), 45000.75);
    // A comma as decimal point, trailing letters and a doubled sign are all refused as invalid
    // numbers.
    for (const char* text : {"abc", "1,5", "12abc", "--1"})
        EXPECT_EQ(oracleErrorOf([&] { Value::text(text).asDouble(); }).code(), 1722) << text;
    // 1e30 does not fit a whole number, so asInteger raises an overflow instead of wrapping.
    EXPECT_EQ(oracleErrorOf([] { Value::real(1e30).asInteger(); }).code(), 1426);
}

TEST(SessionValueTest, DatesFromOtherKinds)
{
    // The seconds may be left out of a text date.
    EXPECT_EQ(Value::text("15/03/2024 08:30").asDate(), toDateTime({2024, 3, 15, 8, 30, 0}));
    EXPECT_EQ(Value::real(45366.5).asDate(), DateTime{45366.5});
    // A day that does not exist in its month, such as 31 February, is refused instead of rolling
    // over into March.
    EXPECT_EQ(oracleErrorOf([] { Value::text("31/02/2024").asDate(); }).code(), 1861);
    EXPECT_EQ(oracleErrorOf([] { Value::text("x").asBlob(); }).code(), 932);
}

TEST(SessionValueTest, OracleErrorTextCarriesTheCode)
{
    // what() puts the code, padded to five digits, before the text: 1476 gives "ORA-01476: …",
    // while text() keeps the bare message.
    const OracleError error(1476, "divisor is equal to zero");
    EXPECT_STREQ(error.what(), "ORA-01476: divisor is equal to zero");
    EXPECT_EQ(error.text(), "divisor is equal to zero");
    EXPECT_STREQ(OracleError(20100, "CTB_ONLINE - x").what(), "ORA-20100: CTB_ONLINE - x");
}

}  // namespace
}  // namespace zorva::erpdb::testing
