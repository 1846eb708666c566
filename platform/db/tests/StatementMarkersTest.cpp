/*
 * Table tests for three SQL text helpers. orderedByField rewrites a list of lines around comment
 * markers. findTopLevelClause locates a keyword sequence outside parentheses, literals, quoted
 * names and comments. toggledOrderByField replaces or appends a top-level ordering, flipping its
 * direction on repeated calls. Each table gives gtest its case name as the parameter name through
 * the trailing lambda.
 */
#include "db/StatementMarkers.h"

#include <gtest/gtest.h>

using zorva::db::findTopLevelClause;
using zorva::db::orderedByField;
using zorva::db::toggledOrderByField;

namespace {

// `before` and `after` are statements as lists of lines; `field` is the bare, unquoted name in
// UTF-8.
struct MarkerCase {
    const char* name;
    QStringList before;
    const char* field;
    QStringList after;
};

class OrderedByFieldTable : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(OrderedByFieldTable, RewritesTheOrderingAfterTheMarkers)
{
    const MarkerCase& c = GetParam();
    // The field is converted from UTF-8, as the statements are, and the whole resulting line list
    // must match.
    EXPECT_EQ(orderedByField(c.before, QString::fromUtf8(c.field)), c.after);
}

// Across the cases, lines up to and including the last ORDER BY marker found below the first line
// stay. Anything after that marker is dropped, and the result ends in one ORDER BY line with the
// field quoted. With no such marker, both markers are appended first. Case names use only letters,
// digits and underscores, since gtest accepts nothing else in parameter names.
INSTANTIATE_TEST_SUITE_P(
    Statements, OrderedByFieldTable,
    ::testing::Values(
        // Both markers are added, so that the next click finds the ordering marker.
        MarkerCase{"no_markers",
                   {"select codigo, nome", "from empresa"},
                   "NOME",
                   {"select codigo, nome", "from empresa", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                    "ORDER BY \"NOME\""}},
        // The previous ordering is replaced, not added to; no second WHERE marker.
        MarkerCase{"second_click",
                   {"select codigo, nome", "from empresa", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                    "ORDER BY \"NOME\""},
                   "CODIGO",
                   {"select codigo, nome", "from empresa", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                    "ORDER BY \"CODIGO\""}},
        // What stands before the ordering marker stays, a filter and a written ordering too.
        MarkerCase{"filter_between_markers_kept",
                   {"select codigo, nome", "from empresa", "/* Clausula WHERE */", "where codigo > :codigo",
                    "/* Clausula ORDER BY */", "order by nome desc", "  , codigo"},
                   "CODIGO",
                   {"select codigo, nome", "from empresa", "/* Clausula WHERE */", "where codigo > :codigo",
                    "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}},
        // The last marker counts when a statement carries two.
        MarkerCase{
            "last_marker_counts",
            {"select codigo", "/* Clausula ORDER BY */", "from empresa", "/* Clausula ORDER BY */", "order by 1"},
            "CODIGO",
            {"select codigo", "/* Clausula ORDER BY */", "from empresa", "/* Clausula ORDER BY */",
             "ORDER BY \"CODIGO\""}},
        // The first line is never searched: the statement is treated as one without markers.
        MarkerCase{"marker_on_first_line_only",
                   {"select codigo /* Clausula ORDER BY */", "from empresa"},
                   "CODIGO",
                   {"select codigo /* Clausula ORDER BY */", "from empresa", "/* Clausula WHERE */",
                    "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}},
        // A quote in the name is doubled: the name stays one quoted identifier.
        MarkerCase{"quote_in_field_name",
                   {"select 1 \"A\"\"B\" from dual"},
                   "A\"B",
                   {"select 1 \"A\"\"B\" from dual", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                    "ORDER BY \"A\"\"B\""}},
        MarkerCase{"empty_statement", {}, "X", {"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"X\""}}),
    [](const auto& info) { return std::string(info.param.name); });

// `words` is the keyword sequence to look for, such as "ORDER BY".
struct ClauseCase {
    const char* name;
    const char* statement;
    const char* words;
    const char* found;  // the statement's text from the match on; nullptr when none is found
};

class TopLevelClauseTable : public ::testing::TestWithParam<ClauseCase> {};

TEST_P(TopLevelClauseTable, FindsTheClauseOnlyAtTheTopLevel)
{
    const ClauseCase& c = GetParam();
    const QString statement = QString::fromUtf8(c.statement);
    // span.start indexes into the statement where the match begins, and found() tells whether
    // there was one.
    const zorva::db::TextSpan span = findTopLevelClause(statement, QString::fromUtf8(c.words));
    if (!c.found) {
        // On an unexpected match, the message shows the text from where it landed.
        EXPECT_FALSE(span.found()) << statement.mid(span.start).toStdString();
        return;
    }
    ASSERT_TRUE(span.found());
    EXPECT_EQ(statement.mid(span.start), QString::fromUtf8(c.found));
}

// The cases fix the rules. Words match in any case, with any blanks, newlines included, between
// them, and only as whole words, so "nowhere" and "where_x" miss. Text inside parentheses,
// literals, quoted names and comments never matches, and a stray closing parenthesis does not hide
// a later match. Both words must be present.
INSTANTIATE_TEST_SUITE_P(
    Statements, TopLevelClauseTable,
    ::testing::Values(ClauseCase{"plain", "select a from t where a = 1 order by a", "ORDER BY", "order by a"},
                      ClauseCase{"any_blanks_and_case", "select a from t\nOrder\n  By a", "ORDER BY", "Order\n  By a"},
                      // A subquery's ordering and a window clause are not the statement's own.
                      ClauseCase{"subquery_ordering", "select * from (select a from t order by a) where a > 1",
                                 "ORDER BY", nullptr},
                      ClauseCase{"window_clause", "select row_number() over (order by a) n from t where a > 1", "WHERE",
                                 "where a > 1"},
                      ClauseCase{"inside_literal", "select 'order by' x from t", "ORDER BY", nullptr},
                      ClauseCase{"inside_quoted_name", "select 1 \"where\" from t", "WHERE", nullptr},
                      ClauseCase{"inside_comments", "select a -- where\nfrom t /* where */", "WHERE", nullptr},
                      ClauseCase{"part_of_a_name", "select nowhere, where_x from t", "WHERE", nullptr},
                      ClauseCase{"unbalanced_closing_parenthesis", "select a) from t where b", "WHERE", "where b"},
                      ClauseCase{"second_word_missing", "select a order from t", "ORDER BY", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// `before` and `after` are whole statements in one string, lines separated by "\n".
struct ToggleCase {
    const char* name;
    const char* before;
    const char* field;
    const char* after;
};

class ToggledOrderingTable : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(ToggledOrderingTable, TogglesTheDirectionAndKeepsTheFilter)
{
    const ToggleCase& c = GetParam();
    // Each case runs the function once, as one click; the repeated-click cases feed in the
    // previous click's output.
    EXPECT_EQ(toggledOrderByField(QString::fromUtf8(c.before), QString::fromUtf8(c.field)), QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Statements, ToggledOrderingTable,
    ::testing::Values(ToggleCase{"no_ordering", "select * from t\nwhere n like :WordSearch\n", "NOME",
                                 "select * from t\nwhere n like :WordSearch\norder by \"NOME\" ASC /* ORDER ASC */"},
                      ToggleCase{"second_click_descends", "select * from t\norder by \"NOME\" ASC /* ORDER ASC */",
                                 "NOME", "select * from t\norder by \"NOME\" DESC /* ORDER DESC */"},
                      ToggleCase{"third_click_ascends", "select * from t\norder by \"NOME\" DESC /* ORDER DESC */",
                                 "NOME", "select * from t\norder by \"NOME\" ASC /* ORDER ASC */"},
                      ToggleCase{"other_column_starts_ascending",
                                 "select * from t\norder by \"NOME\" ASC /* ORDER ASC */", "CODIGO",
                                 "select * from t\norder by \"CODIGO\" ASC /* ORDER ASC */"},
                      // Ordered by the quoted name alone is ascending already: the click descends rather
                      // than leaving the rows unordered.
                      ToggleCase{"caller_ordering_by_the_column", "select * from t order by \"NOME\"", "NOME",
                                 "select * from t\norder by \"NOME\" DESC /* ORDER DESC */"},
                      // The caller's inner ordering and window clause stay, and so does the outer filter.
                      ToggleCase{"inner_ordering_keeps_outer_filter",
                                 "select x.*, rank() over (order by b) r from (select a, b from t order by a) x\n"
                                 "where x.a like :WordSearch\norder by a",
                                 "B",
                                 "select x.*, rank() over (order by b) r from (select a, b from t order by a) x\n"
                                 "where x.a like :WordSearch\norder by \"B\" ASC /* ORDER ASC */"},
                      ToggleCase{"trailing_line_comment", "select * from t -- the customers", "NOME",
                                 "select * from t -- the customers\norder by \"NOME\" ASC /* ORDER ASC */"},
                      ToggleCase{"quote_in_name", "select 1 \"A\"\"B\" from dual", "A\"B",
                                 "select 1 \"A\"\"B\" from dual\norder by \"A\"\"B\" ASC /* ORDER ASC */"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
