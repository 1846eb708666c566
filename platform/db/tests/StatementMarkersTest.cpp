#include "db/StatementMarkers.h"

#include <gtest/gtest.h>

using zorva::db::orderedByField;

namespace {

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
    EXPECT_EQ(orderedByField(c.before, QString::fromUtf8(c.field)), c.after);
}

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

}  // namespace
