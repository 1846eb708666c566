// Searches run on the database as the dialogs build them: every operator in every case
// mode, words with accents and quotes, hostile words and empty words.

#include "SearchFixture.h"

#include "lookup/SearchFilter.h"

#include <data/U_Datamodule_Library.h>
#include <db/Query.h>
#include <testing/QtPrinters.h>

#include <gtest/gtest.h>

namespace zorva::lookup {
using lookup::CaseMode;

namespace {

class SearchQueryTest : public lookup::test::SearchFixture {
protected:
    // The customer codes a search finds, in code order.
    std::vector<int> found(const char* column, const char* op, const QString& word, CaseMode mode,
                           const char* statement = lookup::test::kCustomers)
    {
        const lookup::SearchFilter filter =
            lookup::searchFilter(QString::fromUtf8(column), QString::fromUtf8(op), word, mode);
        db::Query query(data::DataBaseName());
        query.SQL().SetLines(lookup::withFilter(
            lookup::wrappedStatement(QString::fromUtf8(statement), QStringLiteral("CODIGO_CLIENTE")), filter.line));
        query.ParamByName(lookup::kWordParameter).SetAsString(filter.value);
        // The statement's text is the same whatever the word: the word only travels bound.
        EXPECT_EQ(filter.line, lookup::searchFilter(QString::fromUtf8(column), QString::fromUtf8(op), {}, mode).line);
        query.Open();
        std::vector<int> codes;
        for (query.First(); !query.Eof(); query.Next())
            codes.push_back(static_cast<int>(query.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsInteger()));
        return codes;
    }
};

struct SearchCase {
    const char* column;
    const char* op;
    CaseMode mode;
    const char* word;
    std::vector<int> codes;
    const char* why;
};

class SearchTable : public SearchQueryTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchTable, FindsTheRowsTheOperatorAndCaseModeSelect)
{
    const SearchCase& c = GetParam();
    EXPECT_EQ(found(c.column, c.op, QString::fromUtf8(c.word), c.mode), c.codes) << c.why;
}

// RAZAO_SOCIAL: 1 ESPERANÇA ALIMENTOS, 2 D'ÁGUA FRIGORÍFICO, 3 JOÃO CARNES, 4 Casa 50% Carnes.
// NOME_FANTASIA: 1 Esperança, 2 d'água, 3 null, 4 casa_50.
INSTANTIATE_TEST_SUITE_P(
    OperatorsAndCaseModes, SearchTable,
    ::testing::Values(
        SearchCase{"RAZAO_SOCIAL", "Contendo", CaseMode::Upper, "esperança", {1}, "Ç upper-cased as Unicode says"},
        SearchCase{"NOME_FANTASIA", "Contendo", CaseMode::Lower, "ESPERANÇA", {1}, "Ç lower-cased as Unicode says"},
        SearchCase{"RAZAO_SOCIAL", "Contendo", CaseMode::Exact, "esperança", {}, "exact: case counts"},
        SearchCase{"RAZAO_SOCIAL", "Contendo", CaseMode::Exact, "ESPERANÇA", {1}, "exact, same case"},
        SearchCase{"RAZAO_SOCIAL", "Iniciado", CaseMode::Upper, "d'água", {2}, "a quote stays in the word"},
        SearchCase{"NOME_FANTASIA", "Iniciado", CaseMode::Exact, "d'água", {2}, "a quote, exact"},
        SearchCase{"RAZAO_SOCIAL", "Finalizado", CaseMode::Upper, "carnes", {3, 4}, "ends with"},
        SearchCase{"RAZAO_SOCIAL", "Finalizado", CaseMode::Exact, "carnes", {}, "ends with, exact"},
        SearchCase{"RAZAO_SOCIAL", "Contendo", CaseMode::Upper, "  joão  ", {3}, "surrounding blanks dropped"},
        SearchCase{"RAZAO_SOCIAL", "Contendo", CaseMode::Upper, "50%", {4}, "percent is a LIKE wildcard"},
        SearchCase{"NOME_FANTASIA", "Iniciado", CaseMode::Lower, "casa_", {4}, "underscore is a LIKE wildcard"},
        SearchCase{"RAZAO_SOCIAL", "=", CaseMode::Exact, "JOÃO CARNES", {3}, "equal"},
        SearchCase{"RAZAO_SOCIAL", "=", CaseMode::Lower, "joão carnes", {3}, "equal, lower case"},
        SearchCase{"RAZAO_SOCIAL", "<>", CaseMode::Exact, "JOÃO CARNES", {1, 2, 4}, "not equal"},
        SearchCase{"RAZAO_SOCIAL", "<", CaseMode::Exact, "E", {2, 4}, "C and D sort before E"},
        SearchCase{"RAZAO_SOCIAL", "<=", CaseMode::Exact, "D'ÁGUA FRIGORÍFICO", {2, 4}, "less or equal"},
        SearchCase{"RAZAO_SOCIAL", ">", CaseMode::Upper, "J", {3}, "greater"},
        SearchCase{"RAZAO_SOCIAL", ">=", CaseMode::Lower, "esperança alimentos", {1, 3}, "greater or equal"},
        SearchCase{"CODIGO_CLIENTE", "Iniciado", CaseMode::Exact, "3", {3}, "a number column read as text by LIKE"},
        SearchCase{"CODIGO_CLIENTE", "=", CaseMode::Exact, "3", {3}, "the text converted for a number column"},
        SearchCase{
            "CODIGO_CLIENTE", ">", CaseMode::Exact, "10", {}, "compared as numbers: 2, 3 and 4 are not above 10"}),
    [](const auto& info) { return "case_" + std::to_string(info.index); });

// An empty word: LIKE patterns match every row whose column is not null; a comparison with an
// empty text compares with null (Oracle's empty string) and finds nothing.
class EmptyWordTable : public SearchQueryTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(EmptyWordTable, FindsEveryNonNullRowByLikeAndNothingByComparison)
{
    const SearchCase& c = GetParam();
    EXPECT_EQ(found("NOME_FANTASIA", c.op, QString(), c.mode), c.codes) << c.op;
}

INSTANTIATE_TEST_SUITE_P(Operators, EmptyWordTable,
                         ::testing::Values(SearchCase{"", "Contendo", CaseMode::Upper, "", {1, 2, 4}, ""},
                                           SearchCase{"", "Iniciado", CaseMode::Lower, "", {1, 2, 4}, ""},
                                           SearchCase{"", "Finalizado", CaseMode::Exact, "", {1, 2, 4}, ""},
                                           SearchCase{"", "=", CaseMode::Upper, "", {}, ""},
                                           SearchCase{"", "<", CaseMode::Exact, "", {}, ""},
                                           SearchCase{"", "<=", CaseMode::Exact, "", {}, ""},
                                           SearchCase{"", ">", CaseMode::Exact, "", {}, ""},
                                           SearchCase{"", ">=", CaseMode::Exact, "", {}, ""},
                                           SearchCase{"", "<>", CaseMode::Exact, "", {}, ""}),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

TEST_F(SearchQueryTest, HostileWordsFindNothingAndChangeNothing)
{
    const int before = customerCount();
    for (const char* word : {"x' or 'a'='a", "' or 1=1 --", "'; delete from zorva_ven.cliente; --",
                             "%' or razao_social like '%", "x\") or (\"a\" = \"a"})
        for (const char* op : {"Contendo", "=", "<>"}) {
            // Not equal to a word no row holds: every row, as for any other word.
            const std::vector<int> expected =
                std::string_view(op) == "<>" ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{};
            EXPECT_EQ(found("RAZAO_SOCIAL", op, QString::fromUtf8(word), CaseMode::Exact), expected)
                << op << " " << word;
        }
    EXPECT_EQ(customerCount(), before);
}

// The caller's statement is an inline view of the search: its columns keep their types, and
// the word is folded by the database's own UPPER and LOWER, whatever the script.
TEST_F(SearchQueryTest, FindsWordsOfEveryScriptAndTypedColumnsThroughTheCallersStatement)
{
    const char* names = "select 1 codigo_cliente, 'Straße Fleisch GmbH' nome from dual union all "
                        "select 2, 'Мясной двор' from dual union all select 3, 'Ἀθῆναι ΑΒΓ' from dual";
    const char* typed = "select 1 codigo_cliente, to_date('15/09/2026 10:00', 'dd/mm/yyyy hh24:mi') dia, 25 itens "
                        "from dual union all select 2, to_date('02/10/2026', 'dd/mm/yyyy'), 5 from dual";
    struct Case {
        const char* statement;
        const char* column;
        const char* op;
        CaseMode mode;
        const char* word;
        std::vector<int> codes;
    };
    for (const Case& c : std::vector<Case>{
             {names, "NOME", "Contendo", CaseMode::Upper, "straße", {1}},  // ß stays ß in both
             {names, "NOME", "Contendo", CaseMode::Lower, "STRAßE", {1}},
             {names, "NOME", "Iniciado", CaseMode::Upper, "мясной", {2}},
             {names, "NOME", "Iniciado", CaseMode::Lower, "МЯСНОЙ", {2}},
             {names, "NOME", "Finalizado", CaseMode::Upper, "αβγ", {3}},
             {typed, "DIA", "Contendo", CaseMode::Upper, "09/2026", {1}},  // the date as the session writes it
             {typed, "DIA", "<", CaseMode::Exact, "01/10/2026", {1}},
             {typed, "DIA", "=", CaseMode::Exact, "15/09/2026 10:00:00", {1}},
             {typed, "ITENS", ">", CaseMode::Exact, "20", {1}},  // numbers, not texts
         })
        EXPECT_EQ(found(c.column, c.op, QString::fromUtf8(c.word), c.mode, c.statement), c.codes)
            << c.column << " " << c.op << " " << c.word;
}

}  // namespace

}  // namespace zorva::lookup
