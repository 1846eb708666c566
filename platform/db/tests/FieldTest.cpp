/*
 * Checks Field conversions on a one-column, one-row MemoryDataSet. It covers reading a stored
 * value as string, float, integer and date-time, rendering display text through a display format,
 * and converting assigned values to the field's own type. The fixture installs default
 * FormatSettings for each test and restores the previous process-wide ones afterwards, so text
 * conversions see a decimal comma and the dd/mm/yyyy short date. Conversions that cannot succeed
 * throw DatabaseError, whose message names the offending text or the missing field.
 */
#include "MemoryDataSet.h"

#include "db/DatabaseError.h"
#include "db/FormatSettings.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zorva::db;
using zorva::db::test::MemoryDataSet;

namespace {

// 0.4375 of a day is 10.5 hours; both constants sit two whole days apart, 45382 and 45384.
constexpr double kMarch31At1030 = 45382.4375;  // 31/03/2024 10:30:00
constexpr double kApril2 = 45384.0;            // 02/04/2024, midnight

// The module's run-time settings: Brazilian separators, short date dd/mm/yyyy.
class FieldTest : public testing::Test {
protected:
    // The process-wide settings are saved first, because every test shares one process and later
    // tests would otherwise inherit the defaults set here.
    void SetUp() override
    {
        m_saved = FormatSettings::current();
        FormatSettings::setCurrent(FormatSettings{});
    }
    void TearDown() override { FormatSettings::setCurrent(m_saved); }

    // A one-row dataset holding `value` in a field of `type`, open and, when asked, editing.
    static std::unique_ptr<MemoryDataSet> holding(FieldType type, QVariant value, bool editing = false)
    {
        // Builds a single column named F holding a single row. Cached updates are switched on
        // before Open, and editing starts only after it.
        auto data = std::make_unique<MemoryDataSet>(std::vector<MemoryDataSet::Column>{{QStringLiteral("F"), type}},
                                                    std::vector<std::vector<QVariant>>{{std::move(value)}});
        data->SetCachedUpdates(true);
        data->Open();
        if (editing)
            data->Edit();
        return data;
    }

private:
    // Settings that were current before the test; TearDown puts them back.
    FormatSettings m_saved;
};

// Expected AsString, AsFloat, AsInteger and AsDateTime results for one stored value of one field
// type.
struct ReadCase {
    const char* why;
    FieldType type;
    QVariant stored;
    QString asString;
    std::optional<double> asFloat;  // nullopt: the conversion must fail
    std::optional<qint64> asInteger;
    std::optional<double> asDateTime;
};

// AsInteger rounds half away from zero, so 1.5 gives 2 and -2.5 gives -3. A date-time is a day
// number, so its AsInteger is the whole day and its AsFloat is the number unchanged. Text converts
// to a number or a date only when it parses as one. Null reads as empty text and as zero for every
// reader.
TEST_F(FieldTest, ReadsEachKindAsEveryOther)
{
    const ReadCase cases[] = {
        {"float with the locale's decimal comma", FieldType::Float, 1.5, "1,5", 1.5, 2, 1.5},
        {"negative halves round away from zero", FieldType::Float, -2.5, "-2,5", -2.5, -3, -2.5},
        {"15 significant digits hide binary noise", FieldType::Float, 0.1 + 0.2, "0,3", 0.1 + 0.2, 0, 0.1 + 0.2},
        {"integer", FieldType::Integer, qint64(42), "42", 42.0, 42, 42.0},
        {"text holding a number", FieldType::String, QStringLiteral("3,25"), "3,25", 3.25, std::nullopt, std::nullopt},
        {"text holding a date", FieldType::String, QStringLiteral("02/04/2024"), "02/04/2024", std::nullopt,
         std::nullopt, kApril2},
        {"date at midnight shows no time", FieldType::DateTime, kApril2, "02/04/2024", kApril2, 45384, kApril2},
        {"date with a time of day", FieldType::DateTime, kMarch31At1030, "31/03/2024 10:30:00", kMarch31At1030, 45382,
         kMarch31At1030},
        {"null reads as empty and zero", FieldType::Float, QVariant(), "", 0.0, 0, 0.0},
        {"null text", FieldType::String, QVariant(), "", 0.0, 0, 0.0},
        {"blob bytes as text, not as a number", FieldType::Blob, QByteArray("ab"), "ab", std::nullopt, std::nullopt,
         std::nullopt},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.why);
        auto data = holding(c.type, c.stored);
        const Field& field = data->Fields(0);
        EXPECT_EQ(field.DataType(), c.type);
        // A default QVariant stands for null, so IsNull must match its invalidity.
        EXPECT_EQ(field.IsNull(), !c.stored.isValid());
        EXPECT_EQ(field.AsString(), c.asString);
        if (c.asFloat)
            EXPECT_DOUBLE_EQ(field.AsFloat(), *c.asFloat);
        else
            EXPECT_THROW(field.AsFloat(), DatabaseError);
        if (c.asInteger)
            EXPECT_EQ(field.AsInteger(), *c.asInteger);
        else
            EXPECT_THROW(field.AsInteger(), DatabaseError);
        if (c.asDateTime)
            EXPECT_DOUBLE_EQ(field.AsDateTime(), *c.asDateTime);
        else
            EXPECT_THROW(field.AsDateTime(), DatabaseError);
    }
}

struct DisplayCase {
    const char* why;
    FieldType type;
    QVariant stored;
    const char* format;
    QString expected;
};

// Each case is checked both through DisplayText on the stored value and through DisplayTextFor
// with that value passed in, so both paths must format alike. In 'Total:,0' the leading text is
// kept as written and ',' switches on grouping, so 1234 becomes 'Total:1.234'.
TEST_F(FieldTest, DisplayTextFollowsTheDisplayFormat)
{
    const DisplayCase cases[] = {
        {"float without a format", FieldType::Float, 1234.5, "", "1234,5"},
        {"float with grouping and three decimals", FieldType::Float, 1234.5, "#,0.000;-#,0.000", "1.234,500"},
        {"negative section", FieldType::Float, -1234.5, "#,0.000;-#,0.000", "-1.234,500"},
        {"integer with a format", FieldType::Integer, qint64(1234), "Total:,0", "Total:1.234"},
        {"date-time without a format", FieldType::DateTime, kMarch31At1030, "", "31/03/2024 10:30:00"},
        {"date-time through a date format", FieldType::DateTime, kMarch31At1030, "dd/mm/yyyy", "31/03/2024"},
        {"null shows nothing, format or not", FieldType::Float, QVariant(), "#,0.000", ""},
        {"text ignores a numeric format", FieldType::String, QStringLiteral("abc"), "#,0", "abc"},
        {"blob", FieldType::Blob, QByteArray("\x01\x02"), "", "(BLOB)"},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.why);
        auto data = holding(c.type, c.stored);
        Field& field = data->Fields(0);
        field.SetDisplayFormat(QString::fromUtf8(c.format));
        EXPECT_EQ(field.DisplayText(), c.expected);
        EXPECT_EQ(field.DisplayTextFor(c.stored), c.expected);
    }
}

// One assignment into a field that starts null and editing, together with the stored variant
// expected afterwards.
struct WriteCase {
    const char* why;
    FieldType type;
    std::function<void(Field&)> assign;
    QVariant expected;  // invalid: null; ignored when the assignment must fail
    bool fails;
};

// Text is parsed with the locale's rules. ' 1,5 ' is trimmed and read as 1.5, while '1.5' fails
// because '.' is not the decimal separator here. Empty text stores null, not zero, and 31/02/2024
// is rejected as a date. SetAsFloat(2.5) on an integer field stores 3, following the same
// half-away rule as the readers.
TEST_F(FieldTest, AssignmentsConvertToTheFieldsKind)
{
    const WriteCase cases[] = {
        {"decimal comma", FieldType::Float, [](Field& f) { f.SetAsString(QStringLiteral(" 1,5 ")); }, 1.5, false},
        {"not a number", FieldType::Float, [](Field& f) { f.SetAsString(QStringLiteral("abc")); }, {}, true},
        {"a point is not the decimal separator here",
         FieldType::Float,
         [](Field& f) { f.SetAsString(QStringLiteral("1.5")); },
         {},
         true},
        {"empty text makes a number null", FieldType::Float, [](Field& f) { f.SetAsString(QString()); }, {}, false},
        {"date with a time", FieldType::DateTime, [](Field& f) { f.SetAsString(QStringLiteral("31/03/2024 10:30")); },
         kMarch31At1030, false},
        {"impossible date",
         FieldType::DateTime,
         [](Field& f) { f.SetAsString(QStringLiteral("31/02/2024")); },
         {},
         true},
        {"float into an integer rounds", FieldType::Integer, [](Field& f) { f.SetAsFloat(2.5); }, qint64(3), false},
        {"float into text", FieldType::String, [](Field& f) { f.SetAsFloat(1.5); }, QStringLiteral("1,5"), false},
        {"date into text", FieldType::String, [](Field& f) { f.SetAsDateTime(kApril2); }, QStringLiteral("02/04/2024"),
         false},
        {"variant integer into a float", FieldType::Float, [](Field& f) { f.SetAsVariant(QVariant(7)); }, 7.0, false},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.why);
        auto data = holding(c.type, QVariant(), true);
        Field& field = data->Fields(0);
        if (c.fails) {
            EXPECT_THROW(c.assign(field), DatabaseError);
            // A failed assignment leaves nothing to compare, so the stored value is not checked.
            continue;
        }
        c.assign(field);
        EXPECT_EQ(field.AsVariant(), c.expected);
    }
}

// DatabaseError messages carry context: rejected text is quoted, and a missing field is reported
// with the dataset's name as a prefix.
TEST_F(FieldTest, ErrorsNameWhatWasWrong)
{
    auto data = holding(FieldType::Float, 1.0, true);
    try {
        data->Fields(0).SetAsString(QStringLiteral("12x"));
        FAIL() << "accepted";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("'12x'"))) << error.what();
    }
    // The name is set before the lookup because the message uses the dataset's name at the time of
    // the failure.
    data->SetName(QStringLiteral("Q_Relatorio"));
    try {
        data->FieldByName(QStringLiteral("PESO_TOTAL"));
        FAIL() << "found";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Q_Relatorio: Campo 'PESO_TOTAL' não encontrado"));
    }
}

}  // namespace
