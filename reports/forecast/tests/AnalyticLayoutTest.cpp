// The analytic report: order lines by shipment date, load list and order, and the product
// summary at its end.

#include "ForecastLayoutFixture.h"

namespace zorva::forecast {

namespace {

using AnalyticLayoutTest = ForecastLayoutTest;

TEST_F(AnalyticLayoutTest, PrintsEachOrdersDataOnItsFirstLineAndTotalsPerOrderLoadListAndDate)
{
    addTwoLoadLists();
    openQueries();
    const auto document = generate(m_layouts->ppRelatorio());
    ASSERT_EQ(document->pageCount(), 1);
    const std::vector<QStringList> expected = {
        {"Data Embarque:", "04/03/2024"},
        {"Romaneio", "Pedido", "Data Emissão", "Data Entrega", "Cliente", "Razão Social", "Produto", "Quantidade",
         "Peso"},
        {"7", "1001", "01/03/2024", "08/03/2024", "501", "Açougue Central", "101", "Picanha", "10", "15,000"},
        // The order's second item: product, quantity and weight only.
        {"102", "Alcatra", "4", "9,000"},
        {"14", "24,000"},
        // The next order of the same customer on the same load list shows it all again.
        {"7", "1002", "01/03/2024", "08/03/2024", "501", "Açougue Central", "101", "Picanha", "2", "3,000"},
        {"2", "3,000"},
        // The load list totals its weight only.
        {"Total Romaneio", "27,000"},
        {"8", "1003", "01/03/2024", "08/03/2024", "502", "Mercado Sul", "103", "Costela", "5", "15,000"},
        {"5", "15,000"},
        {"Total Romaneio", "15,000"},
        {"TOTAL", "21", "42,000"},
        {"Resumo por Produto"},
        {"Produto", "Quantidade", "Peso"},
        {"101", "Picanha", "12", "18,000"},
        {"102", "Alcatra", "4", "9,000"},
        {"103", "Costela", "5", "15,000"},
        {"TOTAL", "21", "42,000"},
    };
    EXPECT_EQ(bodyLines(m_layouts->ppRelatorio(), document->page(0)), expected);
}

TEST_F(AnalyticLayoutTest, GroupAndSummaryHeadersRepeatOnFurtherPages)
{
    // One order of 70 products: its lines fill the first page, the summary runs over two more.
    addCustomer(501, "Açougue Central");
    addOrder(1001, 7, 501, "04/03/2024");
    for (int i = 1; i <= 70; ++i) {
        addProduct(100 + i, "Produto " + std::to_string(i));
        addItem(1001, 100 + i, i, 1);
    }
    openQueries();
    const auto document = generate(m_layouts->ppRelatorio());
    ASSERT_GE(document->pageCount(), 3);

    const QStringList dateHeader{"Data Embarque:", "04/03/2024"};
    const QStringList summaryTitle{"Resumo por Produto"};
    const QStringList summaryCaptions{"Produto", "Quantidade", "Peso"};
    bool inSummary = false;
    int summaryTitles = 0;
    int summaryLines = 0;
    std::vector<QStringList> lines;
    for (int p = 0; p < document->pageCount(); ++p) {
        lines = bodyLines(m_layouts->ppRelatorio(), document->page(p));
        ASSERT_GE(lines.size(), 2u) << "page " << p + 1;
        if (inSummary) {
            EXPECT_EQ(lines[0], summaryTitle) << "page " << p + 1;
            EXPECT_EQ(lines[1], summaryCaptions) << "page " << p + 1;
        } else {
            EXPECT_EQ(lines[0], dateHeader) << "page " << p + 1;
        }
        for (const QStringList& line : lines) {
            if (line == summaryTitle) {
                inSummary = true;
                ++summaryTitles;
            } else if (inSummary && line.size() == 4 && line != summaryCaptions) {
                ++summaryLines;
            }
        }
    }
    EXPECT_GE(summaryTitles, 2);
    EXPECT_EQ(summaryLines, 70);
    // 1 + 2 + ... + 70 pieces of 1 kg each, with thousands separators.
    EXPECT_EQ(lines.back(), (QStringList{"TOTAL", "2.485", "2.485,000"}));
}

}  // namespace

}  // namespace zorva::forecast
