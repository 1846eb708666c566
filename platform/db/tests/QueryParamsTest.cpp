/*
 * Checks how Query finds named parameters in its SQL text and how Param values are bound, kept and
 * reported. A table of statements goes through paramNames, which compares names in the order
 * Params() lists them, against the expected first spellings. The other tests cover the rest.
 * ParamByName is looked up case-insensitively and an unknown name throws. Open and ExecSQL refuse
 * an unbound parameter. Every setter marks a Param bound. Rewriting the text, or calling
 * AssignValues, keeps values by name.
 */
#include "db/DatabaseError.h"
#include "db/Query.h"

#include <gtest/gtest.h>

using namespace zorva::db;

namespace {

// Only the text is set and nothing is opened, so no database is involved; filling Params() comes
// from parsing alone.
QStringList paramNames(const QString& sql)
{
    Query query;
    query.SQL().SetText(sql);
    QStringList names;
    for (const Param& param : query.Params())
        names << param.Name();
    return names;
}

// `why` is printed beside a failing case; `expected` holds the names in the order and spelling the
// scanner should keep.
struct ParamCase {
    const char* why;
    const char* sql;
    QStringList expected;
};

class ParameterNames : public testing::TestWithParam<ParamCase> {};

TEST_P(ParameterNames, AreFoundWhereTheDatabaseBindsThem)
{
    // The statement is read as UTF-8, so the accented name in the last case arrives intact.
    EXPECT_EQ(paramNames(QString::fromUtf8(GetParam().sql)), GetParam().expected) << GetParam().why;
}

// Literals, quoted names and comments are skipped as whole spans: in "'it''s :not'" the doubled
// quote keeps the scanner inside the literal, so only :yes, outside it, counts.
INSTANTIATE_TEST_SUITE_P(
    Scanner, ParameterNames,
    testing::Values(
        ParamCase{"one parameter per name, case ignored, first spelling kept",
                  "select * from t where a = :Data_Final or b = :DATA_FINAL or c = :data_inicial",
                  {"Data_Final", "data_inicial"}},
        ParamCase{"decode repeats a name: still one parameter",
                  "p.codigo_empresa = decode(:CODIGO_EMPRESA,0,p.CODIGO_EMPRESA,:CODIGO_EMPRESA)",
                  {"CODIGO_EMPRESA"}},
        ParamCase{"a colon inside a string literal, with a doubled quote before it",
                  "select 'it''s :not' || :yes from dual",
                  {"yes"}},
        ParamCase{"a quoted identifier holding a colon", "select \"A:B\" from t where x = :x", {"x"}},
        ParamCase{"line comment", "select 1 from t -- where a = :hidden\nwhere b = :shown", {"shown"}},
        ParamCase{"block comment over two lines", "select /* :hidden\n :also */ :shown from dual", {"shown"}},
        ParamCase{"the filter and ordering markers are comments",
                  "select * from t\n/* Clausula WHERE */\nWHERE NOME LIKE :w\n/* Clausula ORDER BY */",
                  {"w"}},
        ParamCase{
            "PL/SQL assignment and a double colon are not parameters", "begin x := :valor; y := a::b; end;", {"valor"}},
        ParamCase{"names may carry digits, _, $ and #", "select :p_1, :a$b, :c#d from dual", {"p_1", "a$b", "c#d"}},
        ParamCase{"a colon followed by a blank is not a parameter", "select ': ' from dual where a = : b", {}},
        ParamCase{"an unterminated literal swallows the rest", "select 'open :a from dual", {}},
        ParamCase{"accented letters belong to the name", "select :preço from dual", {"preço"}}));

// "A" finds the parameter written ":a", so lookup ignores case; the error for a missing name must
// carry that name in its message.
TEST(QueryParams, UnknownNameIsReportedByName)
{
    Query query;
    query.SQL().Add(QStringLiteral("select :a from dual"));
    EXPECT_NO_THROW(query.ParamByName(QStringLiteral("A")));
    try {
        query.ParamByName(QStringLiteral("DATA_FINAL"));
        FAIL() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("DATA_FINAL"))) << error.what();
    }
}

// Only one of the two parameters is bound. No Database named "Data_Base" is set up here, yet the
// exact message expected is about the unbound one, in its spelling from the text. The query stays
// inactive, and ExecSQL refuses in the same way.
TEST(QueryParams, OpenWithAnUnboundParameterNamesIt)
{
    Query query(QStringLiteral("Data_Base"));
    query.SQL().SetText(QStringLiteral("select * from t where a between :DATA_INICIAL and :DATA_FINAL"));
    query.ParamByName(QStringLiteral("data_inicial")).SetAsDateTime(45000);
    try {
        query.Open();
        FAIL() << "opened";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Parâmetro 'DATA_FINAL' sem valor"));
    }
    EXPECT_FALSE(query.Active());
    EXPECT_THROW(query.ExecSQL(), DatabaseError);
}

// Bound starts false. Clear counts as binding, to a null value. SetBound(false) resets it, so the
// next assertion proves the setter itself binds, and each setter also changes DataType.
TEST(QueryParams, EverySetterBindsAndClearBindsNull)
{
    Param param(QStringLiteral("p"));
    EXPECT_FALSE(param.Bound());
    param.Clear();
    EXPECT_TRUE(param.Bound());
    EXPECT_TRUE(param.IsNull());
    param.SetBound(false);
    param.SetAsFloat(2.5);
    EXPECT_TRUE(param.Bound());
    EXPECT_EQ(param.DataType(), FieldType::Float);
    EXPECT_EQ(param.AsFloat(), 2.5);
    param.SetAsString(QStringLiteral("%JOAO%"));
    EXPECT_EQ(param.DataType(), FieldType::String);
    EXPECT_EQ(param.AsString(), QStringLiteral("%JOAO%"));
}

// Insert at 1 pushes the old second line to index 2, which Delete removes, leaving "where a =
// :KEEP and c = :new". keep survives with 7 under the new spelling KEEP, drop disappears, and new
// starts unbound.
TEST(QueryParams, RewritingTheTextKeepsTheValuesOfNamesThatRemain)
{
    Query query;
    query.SQL().SetText(QStringLiteral("select * from t\nwhere a = :keep and b = :drop"));
    query.ParamByName(QStringLiteral("keep")).SetAsInteger(7);
    query.ParamByName(QStringLiteral("drop")).SetAsInteger(8);

    query.SQL().Insert(1, QStringLiteral("where a = :KEEP and c = :new"));
    query.SQL().Delete(2);

    ASSERT_EQ(query.ParamCount(), 2);
    EXPECT_EQ(query.Params()[0].Name(), QStringLiteral("KEEP"));
    EXPECT_EQ(query.Params()[0].AsInteger(), 7);
    EXPECT_FALSE(query.ParamByName(QStringLiteral("new")).Bound());
    EXPECT_EQ(query.Params().FindParam(QStringLiteral("drop")), nullptr);
}

// `saved` is taken before the text changes. AssignValues then matches x to X by name and
// overwrites "changed" with "kept", while "other", absent from the copy, stays unbound.
TEST(QueryParams, ACopyGivesItsValuesBackByName)
{
    Query query;
    query.SQL().SetText(QStringLiteral("select * from t where a = :x"));
    query.ParamByName(QStringLiteral("x")).SetAsString(QStringLiteral("kept"));
    const ParamList saved = query.Params();

    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("select * from t where b = :other or a = :X"));
    query.ParamByName(QStringLiteral("x")).SetAsString(QStringLiteral("changed"));
    query.Params().AssignValues(saved);

    EXPECT_EQ(query.ParamByName(QStringLiteral("x")).AsString(), QStringLiteral("kept"));
    EXPECT_FALSE(query.ParamByName(QStringLiteral("other")).Bound());
}

// "\r\n", "\r" and "\n" each end a line, and the trailing break adds no empty line, so the count
// is 3. After Insert there are four lines, indexes 0 to 3, so Delete(4) is out of range and
// throws.
TEST(QueryParams, SqlLinesJoinWithLineFeedsAndSplitAnyLineBreak)
{
    Query query;
    query.SQL().SetText(QStringLiteral("select 1\r\nfrom dual\rwhere 1 = 1\n"));
    EXPECT_EQ(query.SQL().Count(), 3);
    EXPECT_EQ(query.Text(), QStringLiteral("select 1\nfrom dual\nwhere 1 = 1"));
    query.SQL().Insert(1, QStringLiteral("-- note"));
    EXPECT_EQ(query.SQL()[1], QStringLiteral("-- note"));
    EXPECT_THROW(query.SQL().Delete(4), DatabaseError);
}

}  // namespace
