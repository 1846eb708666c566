// The synthetic report: the product summary with values and stock, nothing per order.

#include "ForecastLayoutFixture.h"

#include <report/Report.h>

namespace zorva::forecast {

namespace {

using SyntheticLayoutTest = ForecastLayoutTest;

TEST_F(SyntheticLayoutTest, PrintsOnlyTheProductSummaryWithValuesAndStock)
{
    addTwoLoadLists();
    openQueries();
    zorva::report::Report& report = m_layouts->ppReportSintetico();
    const auto document = generate(report);
    ASSERT_EQ(document->pageCount(), 1);
    const std::vector<QStringList> expected = {
        {"Resumo por Produto", "Estoque"},
        {"Produto", "Quantidade", "Peso", "Valor Unit.", "Valor Total", "Quantidade", "Peso"},
        // Value per kg, then the stock labels' quantity and weight.
        {"101", "Picanha", "12", "18,000", "20,0000", "360,00", "3", "4,500"},
        {"102", "Alcatra", "4", "9,000", "35,5000", "319,50", "0", "0,000"},
        {"103", "Costela", "5", "15,000", "12,0000", "180,00", "0", "0,000"},
        // The unit value has no total.
        {"TOTAL", "21", "42,000", "859,50", "3", "4,500"},
    };
    EXPECT_EQ(bodyLines(report, document->page(0)), expected);

    // Directly under the page header: the sub-report's 3.44 mm and the title's own 0.794 mm.
    const auto placed = placedTexts(document->page(0));
    const PlacedText* title = findText(placed, "Resumo por Produto");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->box.y, 6.35 + 34.925 + 3.440 + 0.794, 1e-3);
}

// Only the synthetic report opens the analytic query when it finds it closed; the analytic
// report then prints no order lines, and neither closes what it read.
TEST_F(SyntheticLayoutTest, OnlyTheSyntheticReportOpensAClosedAnalyticQuery)
{
    const struct {
        const char* report;
        bool opens;
    } cases[] = {{"ppReportSintetico", true}, {"ppRelatorio", false}};
    addTwoLoadLists();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        openQueries();
        m_qRelatorio.Close();
        zorva::report::Report& report =
            QString(c.report) == "ppRelatorio" ? m_layouts->ppRelatorio() : m_layouts->ppReportSintetico();
        const auto document = generate(report);
        EXPECT_EQ(m_qRelatorio.Active(), c.opens);
        EXPECT_TRUE(m_qResumo.Active());
        // The footer's user comes from the analytic query's rows.
        EXPECT_EQ(printedLines(document->page(0)).back().contains("ZORVA_OPERADOR"), c.opens);
        bool orderLine = false;
        for (const QStringList& line : bodyLines(report, document->page(0)))
            orderLine = orderLine || line.contains("1001");
        EXPECT_FALSE(orderLine);
    }
}

}  // namespace

}  // namespace zorva::forecast
