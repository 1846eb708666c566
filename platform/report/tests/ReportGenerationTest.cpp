// Printing order, groups, sums and suppressed values, asserted on the generated pages.

#include "ReportFixture.h"

#include "db/FormatSettings.h"

namespace zorva::report::testing {
namespace {

FieldValue text(const char* s)
{
    return FieldValue::text(QString::fromUtf8(s));
}
FieldValue num(double v)
{
    return FieldValue::real(v);
}

// Rows of orders with items: order number, customer, product, quantity.
class OrdersReportTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        db::FormatSettings formats = db::FormatSettings::current();
        formats.decimalSeparator = QLatin1Char(',');
        formats.thousandSeparator = QLatin1Char('.');
        db::FormatSettings::setCurrent(formats);
        m_report.pipeline = &m_rows;
        m_report.detail().height = 4;
    }

    void addOrder(const char* order, const char* customer, std::initializer_list<std::pair<const char*, double>> items)
    {
        for (const auto& [product, quantity] : items)
            m_rows.addRow({text(order), text(customer), text(product), num(quantity)});
    }

    MemoryPipeline m_rows{QStringLiteral("Relatorio"), {"ORDER_NO", "CUSTOMER", "PRODUCT", "QTY"}};
};

TEST_F(OrdersReportTest, PrintsHeadersDetailsFootersAndSummaryInOrder)
{
    Group& orders = m_report.addGroup(QStringLiteral("grpOrder"), QStringLiteral("ORDER_NO"));
    orders.header().height = 4;
    addField(orders.header(), "hdrOrder", "ORDER_NO", 0);
    orders.footer().height = 4;
    addLabel(orders.footer(), "ftrOrder", "end of order", 0);
    addField(m_report.detail(), "txtProduct", "PRODUCT", 0);
    m_report.title().height = 4;
    addLabel(m_report.title(), "lblTitle", "Title", 0);
    m_report.summary().height = 4;
    addLabel(m_report.summary(), "lblSummary", "Summary", 0);
    m_report.pageHeader().height = 4;
    addLabel(m_report.pageHeader(), "lblHeader", "Header", 0);
    addPageFooter();
    addOrder("1", "A", {{"apple", 1}, {"pear", 2}});
    addOrder("2", "A", {{"plum", 3}});

    const auto document = generateAll();
    ASSERT_EQ(document->pageCount(), 1);
    EXPECT_EQ(texts(document->page(0)), (QStringList{"Header", "Title", "1", "apple", "pear", "end of order", "2",
                                                     "plum", "end of order", "Summary", "Página:", "1"}));
}

TEST_F(OrdersReportTest, SuppressedValuesPrintAgainWhenTheirGroupStarts)
{
    Group& orders = m_report.addGroup(QStringLiteral("grpOrder"), QStringLiteral("ORDER_NO"));
    for (const char* column : {"ORDER_NO", "CUSTOMER"}) {
        DBText& field =
            addField(m_report.detail(), QStringLiteral("txt%1").arg(column), column, column[0] == 'O' ? 0 : 20);
        field.suppressRepeatedValues = true;
        field.suppressionResetGroup = orders.name();
    }
    addField(m_report.detail(), "txtProduct", "PRODUCT", 40);
    // Order 2 has the same customer as order 1: the customer prints again all the same.
    addOrder("1", "ACME", {{"apple", 1}, {"pear", 2}});
    addOrder("2", "ACME", {{"plum", 3}, {"fig", 4}});

    const auto document = generateAll();
    EXPECT_EQ(texts(document->page(0)), (QStringList{"1", "ACME", "apple", "pear", "2", "ACME", "plum", "fig"}));
}

TEST_F(OrdersReportTest, SuppressionWithoutResetGroupSpansGroups)
{
    DBText& customer = addField(m_report.detail(), "txtCustomer", "CUSTOMER", 0);
    customer.suppressRepeatedValues = true;
    addField(m_report.detail(), "txtProduct", "PRODUCT", 40);
    addOrder("1", "ACME", {{"apple", 1}});
    addOrder("2", "ACME", {{"plum", 3}});
    addOrder("3", "Bolt", {{"fig", 4}});

    const auto document = generateAll();
    EXPECT_EQ(texts(document->page(0)), (QStringList{"ACME", "apple", "plum", "Bolt", "fig"}));
}

TEST_F(OrdersReportTest, SumsResetPerGroupAndRunOverTheWholeReport)
{
    Group& customers = m_report.addGroup(QStringLiteral("grpCustomer"), QStringLiteral("CUSTOMER"));
    Group& orders = m_report.addGroup(QStringLiteral("grpOrder"), QStringLiteral("ORDER_NO"));
    auto addSum = [&](Band& band, const char* name, const QString& resetGroup) {
        band.height = 4;
        DBCalc& sum = band.add<DBCalc>(name, 0, 0, 20, 0);
        sum.column = QStringLiteral("QTY");
        sum.displayFormat = QStringLiteral("#,0.000;-#,0.000");
        sum.resetGroup = resetGroup;
        sum.font = m_font;
    };
    addSum(orders.footer(), "sumOrder", orders.name());
    addSum(customers.footer(), "sumCustomer", customers.name());
    addSum(m_report.summary(), "sumReport", QString());
    addOrder("1", "A", {{"apple", 1.5}, {"pear", 2}});
    addOrder("2", "A", {{"plum", 1000}});
    addOrder("3", "B", {{"fig", -0.25}});

    const auto document = generateAll();
    // Footers innermost first at each break; the summary after the last footers.
    EXPECT_EQ(texts(document->page(0)),
              (QStringList{"3,500", "1.000,000", "1.003,500", "-0,250", "-0,250", "1.003,250"}));
}

TEST_F(OrdersReportTest, GroupFooterReadsTheLastRowOfItsGroup)
{
    Group& orders = m_report.addGroup(QStringLiteral("grpOrder"), QStringLiteral("ORDER_NO"));
    orders.footer().height = 4;
    addField(orders.footer(), "ftrProduct", "PRODUCT", 0);
    addOrder("1", "A", {{"apple", 1}, {"pear", 2}});
    addOrder("2", "A", {{"plum", 3}});

    const auto document = generateAll();
    EXPECT_EQ(texts(document->page(0)), (QStringList{"pear", "plum"}));
}

TEST_F(OrdersReportTest, EmptyPipelinePrintsHeaderFooterAndSummary)
{
    m_report.pageHeader().height = 4;
    addLabel(m_report.pageHeader(), "lblHeader", "Header", 0);
    Group& orders = m_report.addGroup(QStringLiteral("grpOrder"), QStringLiteral("ORDER_NO"));
    orders.header().height = 4;
    addLabel(orders.header(), "lblOrder", "Order", 0);
    addField(m_report.detail(), "txtProduct", "PRODUCT", 0);
    m_report.summary().height = 4;
    DBCalc& sum = m_report.summary().add<DBCalc>("sumAll", 0, 0, 20, 0);
    sum.column = QStringLiteral("QTY");
    sum.displayFormat = QStringLiteral("#,0");
    sum.font = m_font;
    addPageFooter();

    const auto document = generateAll();
    ASSERT_EQ(document->pageCount(), 1);
    EXPECT_EQ(texts(document->page(0)), (QStringList{"Header", "0", "Página:", "1"}));
}

TEST_F(OrdersReportTest, BeforePrintRunsOncePerGeneration)
{
    int reportRuns = 0;
    int headerRuns = 0;
    Label& caption = addLabel(m_report.pageHeader(), "lblCompany", "design text", 0);
    m_report.pageHeader().height = 4;
    m_report.beforePrint = [&] {
        ++reportRuns;
        caption.caption = QStringLiteral("run %1").arg(reportRuns);
    };
    m_report.pageHeader().beforePrint = [&] { ++headerRuns; };
    addField(m_report.detail(), "txtProduct", "PRODUCT", 0);
    for (int i = 0; i < 30; ++i)
        addOrder("1", "A", {{"item", 1}});

    auto document = generateAll();
    const int pages = document->pageCount();
    ASSERT_GT(pages, 1);
    EXPECT_EQ(reportRuns, 1);
    EXPECT_EQ(headerRuns, pages);  // the page header's own handler runs on every page
    EXPECT_EQ(texts(document->page(pages - 1)).front(), "run 1");

    document = generateAll();
    EXPECT_EQ(reportRuns, 2);
    EXPECT_EQ(texts(document->page(0)).front(), "run 2");
    EXPECT_EQ(m_rows.openCount(), 2);
}

TEST_F(OrdersReportTest, ReportsAnUnknownColumnByName)
{
    addField(m_report.detail(), "txtMissing", "NO_SUCH_COLUMN", 0);
    addOrder("1", "A", {{"apple", 1}});
    try {
        m_report.generate();
        FAIL() << "generation should fail";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("NO_SUCH_COLUMN")) << e.what();
        EXPECT_TRUE(e.message().contains("Relatorio")) << e.what();
    }
}

TEST_F(OrdersReportTest, ReportsAnUnknownResetGroup)
{
    DBCalc& sum = m_report.summary().add<DBCalc>("sumAll", 0, 0, 20, 0);
    sum.column = QStringLiteral("QTY");
    sum.resetGroup = QStringLiteral("grpNowhere");
    addOrder("1", "A", {{"apple", 1}});
    EXPECT_THROW(m_report.generate(), ReportError);
}

}  // namespace
}  // namespace zorva::report::testing
