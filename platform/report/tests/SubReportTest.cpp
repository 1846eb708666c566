// A sub-report in the summary over its own pipeline, as the product summary prints.

#include "ReportFixture.h"

namespace zorva::report::testing {
namespace {

class SubReportTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        m_report.pipeline = &m_orders;
        m_report.pageHeader().height = 5;
        addLabel(m_report.pageHeader(), "lblHeader", "Header", 0);
        addPageFooter(5);
        m_report.detail().height = 4;
        addField(m_report.detail(), "txtOrder", "ORDER_NO", 0);

        Band& summary = m_report.summary();
        summary.height = 12;
        summary.stretch = true;
        addLabel(summary, "lblAbove", "above", 0, 0);
        m_sub = &summary.add<SubReport>("subSummary", 10, 4, 80, 4);
        addLabel(summary, "lblBelow", "below", 0, 9);  // 1 mm under the sub-report's box

        Report& child = m_sub->report();
        child.pipeline = &m_products;
        Group& once = child.addGroup("grpOnce", "QUEBRA");
        once.header().height = 4;
        addLabel(once.header(), "lblSummaryTitle", "Resumo", 0);
        child.detail().height = 4;
        addField(child.detail(), "txtProduct", "PRODUCT", 0);
        child.summary().height = 4;
        DBCalc& total = child.summary().add<DBCalc>("sumQty", 20, 0, 20, 0);
        total.column = "QTY";
        total.displayFormat = "#,0";
        total.font = m_font;
    }

    void addProducts(int count)
    {
        for (int i = 1; i <= count; ++i)
            m_products.addRow(
                {FieldValue::integer(1), FieldValue::text(QStringLiteral("P%1").arg(i)), FieldValue::integer(i)});
    }

    MemoryPipeline m_orders{"Relatorio", {"ORDER_NO"}};
    MemoryPipeline m_products{"Resumo", {"QUEBRA", "PRODUCT", "QTY"}};
    SubReport* m_sub = nullptr;
};

TEST_F(SubReportTest, PrintsBelowItsPositionAndMovesTheRestOfTheBandDown)
{
    m_orders.addRow({FieldValue::text("1")});
    addProducts(2);
    const auto document = generateAll();
    ASSERT_EQ(document->pageCount(), 1);
    const auto placed = placedTexts(document->page(0));
    EXPECT_EQ(texts(document->page(0)),
              (QStringList{"Header", "1", "above", "Resumo", "P1", "P2", "3", "below", "Página:", "1"}));
    // Summary band starts under the detail (5 + 5 + 4 mm); the sub-report 4 mm into it,
    // shifted right by its left; "below" keeps its 1 mm below the sub-report's output.
    const PlacedText* title = findText(placed, "Resumo");
    EXPECT_NEAR(title->box.y, 14 + 4, 1e-3);
    EXPECT_NEAR(title->box.x, 5 + 10, 1e-3);
    EXPECT_NEAR(findText(placed, "below")->box.y, 18 + 4 * 4 + 1, 1e-3);
}

TEST_F(SubReportTest, ContinuesOnFurtherPagesWithItsGroupHeaderRepeated)
{
    m_orders.addRow({FieldValue::text("1")});
    addProducts(20);
    const auto document = generateAll();
    ASSERT_GE(document->pageCount(), 2);
    QStringList products;
    for (int p = 0; p < document->pageCount(); ++p) {
        const QStringList t = texts(document->page(p));
        EXPECT_EQ(t.front(), "Header");
        EXPECT_EQ(t.mid(t.size() - 2), (QStringList{"Página:", QString::number(p + 1)}));
        if (p > 0) {
            EXPECT_EQ(t[1], "Resumo") << "page " << p + 1;
        }
        EXPECT_EQ(t.count("Resumo"), 1);
        for (const QString& s : t) {
            if (s.startsWith('P') && s != "Página:")
                products << s;
        }
    }
    ASSERT_EQ(products.size(), 20);
    EXPECT_EQ(products.back(), "P20");
    // The child's summary sums every product, after the last one; then the parent band ends.
    const QStringList last = texts(document->page(document->pageCount() - 1));
    const qsizetype sum = last.indexOf("210");
    ASSERT_GE(sum, 0);
    EXPECT_EQ(last[sum - 1], "P20");
    EXPECT_EQ(last[sum + 1], "below");
}

TEST_F(SubReportTest, EmptyMainPipelineStillPrintsTheSummary)
{
    addProducts(1);
    const auto document = generateAll();
    EXPECT_EQ(texts(document->page(0)), (QStringList{"Header", "above", "Resumo", "P1", "1", "below", "Página:", "1"}));
}

TEST_F(SubReportTest, ASubReportOverThePipelineBeingPrintedIsAnError)
{
    // Running the main pipeline again inside its own detail would lose the main report's place.
    SubReport& nested = m_report.detail().add<SubReport>("subNested", 0, 4, 80, 4);
    nested.report().pipeline = &m_orders;
    addField(nested.report().detail(), "txtNestedOrder", "ORDER_NO", 0);
    m_orders.addRow({FieldValue::text("1")});
    try {
        generateAll();
        FAIL() << "generation should fail";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("subNested")) << e.what();
    }
}

}  // namespace
}  // namespace zorva::report::testing
