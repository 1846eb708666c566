#include "ParameterArgument.h"
#include "ResultPrinter.h"

#include "erpdb/Calendar.h"

#include <gtest/gtest.h>

#include <optional>

namespace zorva::erpdb::cli {
namespace {

TEST(CliParameterTest, TypesFollowTheNameAndStringsAreTheDefault)
{
    const DateTime endOfMarch = toDateTime({2024, 3, 31});
    const DateTime endOfMarchAtTen = toDateTime({2024, 3, 31, 10, 0, 0});
    const struct {
        const char* text;
        const char* name;
        Value value;
    } cases[] = {
        {"EMPRESA=1", "EMPRESA", Value::text("1")},    // untyped: a string, as Oracle would convert it
        {"nome=a=b", "nome", Value::text("a=b")},      // the value runs from the first '='
        {"HORA=10:00", "HORA", Value::text("10:00")},  // a colon in the value is no type
        {"VAZIO=", "VAZIO", Value::text("")},
        {":LINHA=3", "LINHA", Value::text("3")},  // the colon of :NAME may be written
        {"X:str=1.5", "X", Value::text("1.5")},
        {"PESO:num=1.5", "PESO", Value::real(1.5)},
        {"PESO:num=-2e3", "PESO", Value::real(-2000)},
        {"N:int=3", "N", Value::integer(3)},
        {"N:int=-9223372036854775808", "N", Value::integer(INT64_MIN)},
        {"D:date=31/03/2024", "D", Value::date(endOfMarch)},
        {"D:date=31/03/2024 10:00", "D", Value::date(endOfMarchAtTen)},
        {"D:date=31/03/2024 10:00:00", "D", Value::date(endOfMarchAtTen)},
        {"Z:null", "Z", Value::null()},
        {"Z:null=", "Z", Value::null()},
    };
    for (const auto& c : cases) {
        const ParameterArgument p = ParameterArgument::parse(c.text);
        EXPECT_EQ(p.name, c.name) << c.text;
        EXPECT_EQ(p.value, c.value) << c.text;
    }
}

TEST(CliParameterTest, MalformedParametersAreUsageErrors)
{
    for (const char* text : {
             "EMPRESA",       // no value
             "=1",            // no name
             "A-B=1",         // not a parameter name
             "PESO:num=1,5",  // decimal comma
             "PESO:num=",     // empty number
             "PESO:num=inf",
             "N:int=1.5",
             "N:int=99999999999999999999",
             "D:date=2024-03-31",
             "D:date=31/02/2024",  // no such day
             "D:date=31/03/2024 25:00",
             "Z:null=x",
             "X:bool=1",
         }) {
        EXPECT_THROW(ParameterArgument::parse(text), UsageError) << text;
    }
}

TEST(CliResultPrinterTest, CellsKeepOneRowOnOneLine)
{
    const struct {
        Value value;
        ColumnType type;
        const char* expected;
    } cases[] = {
        {Value::null(), ColumnType::Number, ""},
        {Value::null(), ColumnType::Date, ""},
        {Value::text(""), ColumnType::Text, ""},
        {Value::integer(42), ColumnType::Number, "42"},
        {Value::real(0.1), ColumnType::Number, "0.1"},  // shortest exact form, not 0.1000000000000000055
        {Value::real(1234.5), ColumnType::Number, "1234.5"},
        {Value::date(toDateTime({2024, 3, 1, 14, 5, 9})), ColumnType::Date, "01/03/2024 14:05:09"},
        {Value::real(45352.5), ColumnType::Date, "01/03/2024 12:00:00"},  // a date column's day number
        {Value::integer(45352), ColumnType::Date, "01/03/2024 00:00:00"},
        {Value::text("a\tb\nc\\d\r"), ColumnType::Text, "a\\tb\\nc\\\\d\\r"},
        {Value::text("Suínos"), ColumnType::Text, "Suínos"},
        // No control character reaches a terminal: ESC, BEL, DEL, NUL and C1 CSI (U+009B).
        {Value::text(std::string("\x1b]0;t\x07\x7f\0z\u009b", 11)), ColumnType::Text,
         "\\x1b]0;t\\x07\\x7f\\x00z\\u009b"},
        {Value::blob({1, 2, 3}), ColumnType::Blob, "<BLOB 3 bytes>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultPrinter::cell(c.value, c.type), c.expected) << c.expected;
}

TEST(CliResultPrinterTest, MessagesKeepTheirLinesButNoOtherControlCharacter)
{
    EXPECT_EQ(ResultPrinter::printable("ORA-01722: invalid number\n\tline \x1b[2J\\"),
              "ORA-01722: invalid number\n\tline \\x1b[2J\\");
}

}  // namespace
}  // namespace zorva::erpdb::cli
