// What a search writes into a statement, without a database: the predicate of each
// operator, the case modes, the filter line and the markers.

#include "lookup/SearchFilter.h"

#include <testing/QtPrinters.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zorva::lookup;

namespace {

struct PredicateCase {
    const char* operatorName;
    const char* word;
    const char* text;
    const char* value;
};

class PredicateTable : public ::testing::TestWithParam<PredicateCase> {};

TEST_P(PredicateTable, PutsTheWordIntoTheBoundValueNeverIntoTheText)
{
    const PredicateCase& c = GetParam();
    const Predicate p = predicate(QString::fromUtf8(c.operatorName), QString::fromUtf8(c.word));
    EXPECT_EQ(p.text, QString::fromUtf8(c.text));
    EXPECT_EQ(p.value, QString::fromUtf8(c.value));
}

INSTANTIATE_TEST_SUITE_P(Operators, PredicateTable,
                         ::testing::Values(PredicateCase{"Contendo", "JOAO", "LIKE :PALAVRA_PESQUISA ", "%JOAO%"},
                                           PredicateCase{"Iniciado", "JOAO", "LIKE :PALAVRA_PESQUISA ", "JOAO%"},
                                           PredicateCase{"Finalizado", "JOAO", "LIKE :PALAVRA_PESQUISA ", "%JOAO"},
                                           PredicateCase{"=", "JOAO", "= :PALAVRA_PESQUISA ", "JOAO"},
                                           PredicateCase{"<", "JOAO", "< :PALAVRA_PESQUISA ", "JOAO"},
                                           PredicateCase{"<=", "JOAO", "<= :PALAVRA_PESQUISA ", "JOAO"},
                                           PredicateCase{">", "JOAO", "> :PALAVRA_PESQUISA ", "JOAO"},
                                           PredicateCase{">=", "JOAO", ">= :PALAVRA_PESQUISA ", "JOAO"},
                                           PredicateCase{"<>", "JOAO", "<> :PALAVRA_PESQUISA ", "JOAO"},
                                           // Blanks and control characters around the word go; inner ones stay.
                                           PredicateCase{"Contendo", " \t JOAO  CARNES\n", "LIKE :PALAVRA_PESQUISA ",
                                                         "%JOAO  CARNES%"},
                                           // A quote is an ordinary character of the value.
                                           PredicateCase{"=", "x' or 'a'='a", "= :PALAVRA_PESQUISA ", "x' or 'a'='a"},
                                           // Percent and underscore keep their LIKE meaning.
                                           PredicateCase{"Iniciado", "50%_", "LIKE :PALAVRA_PESQUISA ", "50%_%"},
                                           PredicateCase{"Contendo", "", "LIKE :PALAVRA_PESQUISA ", "%%"}));

TEST(Predicate, RefusesAnOperatorThatIsNotListed)
{
    for (const char* op : {"= 1 or 1 = 1 --", "LIKE", "", "contendo", "IS NOT NULL"})
        EXPECT_THROW(predicate(QString::fromUtf8(op), QStringLiteral("x")), std::invalid_argument) << op;
}

struct CaseModeCase {
    CaseMode mode;
    const char* word;
    const char* cased;
    const char* column;
};

class CaseModeTable : public ::testing::TestWithParam<CaseModeCase> {};

TEST_P(CaseModeTable, CasesWordAndColumnAlike)
{
    const CaseModeCase& c = GetParam();
    EXPECT_EQ(casedWord(QString::fromUtf8(c.word), c.mode), QString::fromUtf8(c.cased));
    EXPECT_EQ(columnExpression(QStringLiteral("NOME"), c.mode), QString::fromUtf8(c.column));
}

INSTANTIATE_TEST_SUITE_P(Modes, CaseModeTable,
                         ::testing::Values(
                             // Accented letters follow Unicode, not only a-z.
                             CaseModeCase{CaseMode::Upper, "esperança d'água", "ESPERANÇA D'ÁGUA", "Upper(\"NOME\")"},
                             CaseModeCase{CaseMode::Lower, "ESPERANÇA D'ÁGUA", "esperança d'água", "Lower(\"NOME\")"},
                             CaseModeCase{CaseMode::Exact, "Esperança", "Esperança", "\"NOME\""},
                             // One character for one, as the database's UPPER: ß stays.
                             CaseModeCase{CaseMode::Upper, "straße мясной", "STRAßE МЯСНОЙ", "Upper(\"NOME\")"}));

TEST(SearchFilter, BuildsTheFilterLineWithTheQuotedColumn)
{
    const SearchFilter f =
        searchFilter(QStringLiteral("NOME"), QStringLiteral("Contendo"), QStringLiteral("joao"), CaseMode::Upper);
    EXPECT_EQ(f.line, QStringLiteral("WHERE Upper(\"NOME\") LIKE Upper(:PALAVRA_PESQUISA) "));
    EXPECT_EQ(f.value, QStringLiteral("%joao%"));
    // A column name cannot leave its quotes.
    EXPECT_EQ(
        searchFilter(QStringLiteral("A\") or (\"B"), QStringLiteral("="), QStringLiteral("1"), CaseMode::Exact).line,
        QStringLiteral("WHERE \"A\"\") or (\"\"B\" = :PALAVRA_PESQUISA "));
}

TEST(Statement, WrapsTheCallersStatementWithTheMarkersAndTheInitialOrdering)
{
    EXPECT_EQ(wrappedStatement(QStringLiteral("select a\nfrom t"), QStringLiteral("  NOME ")),
              QStringList({"SELECT * FROM (", "select a\nfrom t", ")", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_EQ(wrappedStatement(QStringLiteral("select a from t"), QStringLiteral("   ")).size(), 5);
    EXPECT_EQ(wrappedReportStatement(QStringLiteral("select a from t")),
              QStringList({"SELECT T.*  FROM (", "select a from t", ") T ", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */"}));
}

TEST(Statement, ANewFilterReplacesTheLastOneAndKeepsTheOrdering)
{
    const QStringList first =
        withFilter(wrappedStatement(QStringLiteral("select a from t")), QStringLiteral("WHERE 1"));
    const QStringList ordered = first + QStringList{"ORDER BY \"A\""};
    EXPECT_EQ(withFilter(ordered, QStringLiteral("WHERE 2")),
              QStringList({"SELECT * FROM (", "select a from t", ")", "/* Clausula WHERE */", "WHERE 2",
                           "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
    EXPECT_THROW(withFilter({"select a from t"}, QStringLiteral("WHERE 1")), std::logic_error);
}

TEST(StatusFilter, NamesTheStatusFieldQuotedAndLeavesBothOpen)
{
    EXPECT_EQ(statusCondition(QStringLiteral("ATIVO"), true, false), QStringLiteral(" AND \"ATIVO\" = 1 "));
    EXPECT_EQ(statusCondition(QStringLiteral("ATIVO"), false, true), QStringLiteral(" AND \"ATIVO\" = 0 "));
    EXPECT_EQ(statusCondition(QStringLiteral("ATIVO"), true, true), QString());
    EXPECT_TRUE(statusChoiceMissing(false, false));
}

TEST(RowColours, HighlightWinsThenInactiveRowsAreRed)
{
    const struct {
        bool highlighted, statusShown;
        const char* status;
        QColor font, background;
    } cases[] = {
        {true, true, "0", Qt::white, QColor(10, 36, 106)},
        {false, true, "0", Qt::red, QColor()},
        {false, true, "", Qt::red, QColor()},  // a null status is not "1"
        {false, true, "1", Qt::black, QColor()},
        {false, false, "0", Qt::black, QColor()},
    };
    for (const auto& c : cases) {
        const CellColours colours = cellColours(c.highlighted, c.statusShown, QString::fromUtf8(c.status));
        EXPECT_EQ(colours.font, c.font) << c.status;
        EXPECT_EQ(colours.background, c.background) << c.status;
    }
}

}  // namespace
