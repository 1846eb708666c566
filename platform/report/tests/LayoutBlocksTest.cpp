// The layout blocks on generated pages: a field prints its own column, the standard page
// header and footer print what they are given on every page.

#include "ReportFixture.h"

#include "report/LayoutBlocks.h"
#include "report/PageBands.h"

#include "db/FormatSettings.h"

#include <testing/Logo.h>

#include <QDate>

namespace zorva::report::testing {
namespace {

// The blocks, apart from the fixture's own helpers of the same names.
namespace rp = zorva::report;

// Where a text's first line is inked, mm on the page.
struct Ink {
    QString text;
    float left = 0;
    float right = 0;
    MmRect box;
};

std::vector<Ink> inkOf(const Page& page)
{
    std::vector<Ink> result;
    for (const DrawItem& item : page.items()) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            const TextLine& line = page.lines(*text).front();
            result.push_back({page.text(*text), line.x, line.x + line.width, text->box});
        }
    }
    return result;
}

template <class Item>
std::vector<Item> itemsOf(const Page& page)
{
    std::vector<Item> result;
    for (const DrawItem& item : page.items()) {
        if (const auto* found = std::get_if<Item>(&item))
            result.push_back(*found);
    }
    return result;
}

constexpr float kMargin = 5;  // the fixture's page margins

// Fifteen rows of one customer and one user: two pages of 4 mm detail lines.
class LayoutBlocksTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // Decimal comma and thousands dot, whatever the machine's locale.
        db::FormatSettings::setCurrent(db::FormatSettings());
        for (int i = 0; i < 15; ++i)
            m_rows.addRow({FieldValue::text(QStringLiteral("ACME")), FieldValue::real(1234.5), FieldValue::real(-2),
                           FieldValue::text(QStringLiteral("OPERADOR"))});
    }

    // A report on the fixture's page over the rows, printing the customer on each line.
    std::unique_ptr<Report> rowsReport()
    {
        auto report = std::make_unique<Report>();
        report->pageSetup = m_report.pageSetup;
        report->pipeline = &m_rows;
        report->detail().height = 4;
        rp::addField(report->detail(), QStringLiteral("txtName"), QStringLiteral("NAME"), QString(), Alignment::Left,
                     m_font, 0, 0, 30);
        return report;
    }

    MemoryPipeline m_rows{QStringLiteral("Rows"), {"NAME", "QTY", "LOSS", "USER_NAME"}};
};

TEST_F(LayoutBlocksTest, ColumnFieldsPrintTheirOwnColumnInTheirFormatAndAlignment)
{
    m_rows.clear();
    m_rows.addRow({FieldValue::text(QStringLiteral("ACME")), FieldValue::real(1234.5), FieldValue::real(-2)});
    m_report.pipeline = &m_rows;
    m_report.detail().height = 4;
    // Listed in another order than the pipeline's columns: a field goes by its column's name.
    rp::addColumnFields(m_report.detail(),
                        {{"txtLoss", "LOSS", QStringLiteral("#,0;-#,0"), Alignment::Right, 70, 15},
                         {"txtName", "NAME", QString(), Alignment::Left, 0, 30},
                         {"txtQty", "QTY", QStringLiteral("#,0.000;-#,0.000"), Alignment::Right, 35, 30}},
                        m_font);
    const struct {
        const char* text;
        float left;   // where a left-aligned text starts; 0: right-aligned
        float right;  // where a right-aligned text ends
    } expected[] = {
        {"-2", 0, kMargin + 70 + 15},
        {"ACME", kMargin + 0, 0},
        {"1.234,500", 0, kMargin + 35 + 30},
    };

    const auto document = generateAll();
    const auto ink = inkOf(document->page(0));
    ASSERT_EQ(ink.size(), std::size(expected));
    for (std::size_t i = 0; i < ink.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(ink[i].text, QString::fromUtf8(expected[i].text));
        if (expected[i].left > 0)
            EXPECT_NEAR(ink[i].left, expected[i].left, 1e-3);
        else
            EXPECT_NEAR(ink[i].right, expected[i].right, 1e-3);
    }
}

TEST_F(LayoutBlocksTest, PageHeaderPrintsTitleFiltersAndTheNamedLogoOnEveryPage)
{
    const struct {
        const char* name;
        bool withLogo;
        bool fixedWidthValues;
    } cases[] = {
        {"with a logo, values as wide as their text", true, false},
        {"without a logo, values of fixed width", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto listing = rowsReport();
        PageHeaderBlock block;
        block.height = 17;
        if (c.withLogo)
            block.logo = {QStringLiteral("imgLogo"), 0, 0, 20, 8};
        block.title = {QStringLiteral("lblTitle"), QStringLiteral("Orders"), 40, 1, 50};
        block.titleFont = arial(12, FontStyle::Bold);
        block.rule = {QStringLiteral("linTitle"), 0, 9, 90};
        block.filters = {{{QStringLiteral("lblCompanyCaption"), QStringLiteral("Company:"), 0, 10, 15},
                          {QStringLiteral("lblCompany"), QStringLiteral("-"), 16, 10, 40}},
                         {{QStringLiteral("lblPeriodCaption"), QStringLiteral("Period:"), 0, 13, 15},
                          {QStringLiteral("lblPeriod"), QStringLiteral("-"), 16, 13, 40}}};
        block.captionFont = arial(8, FontStyle::Italic);
        block.valueFont = m_font;
        block.fixedWidthValues = c.fixedWidthValues;
        Band& band = rp::addPageHeader(*listing, block);
        // What the layout adds to the band prints after the filters.
        rp::addLabel(band, QStringLiteral("lblCustomer"), QStringLiteral("Customer"), Alignment::Left, m_font, 0, 16,
                     20);
        // The report's owner fills the logo and the filter values by name before printing.
        if (auto* logo = listing->find<Image>(QStringLiteral("imgLogo")))
            logo->picture = test::logoImage();
        ASSERT_EQ(listing->find<Image>(QStringLiteral("imgLogo")) != nullptr, c.withLogo);
        listing->find<Label>(QStringLiteral("lblCompany"))->caption = QStringLiteral("ACME Ltd");

        const auto document = listing->generate();
        document->generateAll();
        ASSERT_EQ(document->pageCount(), 2);
        for (int p = 0; p < document->pageCount(); ++p) {
            SCOPED_TRACE(p + 1);
            const Page& page = document->page(p);
            const auto ink = inkOf(page);
            ASSERT_GE(ink.size(), 7u);
            QStringList header;
            for (std::size_t i = 0; i < 7; ++i)
                header << ink[i].text;
            EXPECT_EQ(header, (QStringList{"Orders", "Company:", "ACME Ltd", "Period:", "-", "Customer", "ACME"}));
            // The title keeps its right edge.
            EXPECT_NEAR(ink[0].right, kMargin + 40 + 50, 1e-3);
            EXPECT_NEAR(ink[2].box.width, c.fixedWidthValues ? 40 : ink[2].right - ink[2].left, 1e-3);

            const auto images = itemsOf<ImageItem>(page);
            ASSERT_EQ(images.size(), c.withLogo ? 1u : 0u);
            if (c.withLogo) {
                EXPECT_EQ(images[0].box, (MmRect{kMargin, kMargin, 20, 8}));
            }
            const auto rules = itemsOf<LineItem>(page);
            ASSERT_EQ(rules.size(), 1u);
            EXPECT_NEAR(rules[0].x1, kMargin, 1e-3);
            EXPECT_NEAR(rules[0].x2, kMargin + 90, 1e-3);
        }
    }
}

TEST_F(LayoutBlocksTest, PageFooterPrintsSoftwareUserDateAndPageNumberOnEveryPage)
{
    const struct {
        const char* name;
        bool withUser;
        bool pageNumberFitsText;
    } cases[] = {
        {"with the user, page number in a fixed box", true, false},
        {"without a user, page number box fits the number", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto listing = rowsReport();
        PageFooterBlock block;
        block.height = 5;
        block.font = m_font;
        block.rule = {QStringLiteral("linFooter"), 0, 0, 90};
        block.software = {QStringLiteral("lblSoftware"), QStringLiteral("Zorva"), 0, 1, 12};
        if (c.withUser) {
            block.userCaption = {QStringLiteral("lblUserCaption"), QStringLiteral("User:"), 13, 1, 8};
            block.user = {QStringLiteral("txtUser"), 21, 1, 15};
            block.userColumn = QStringLiteral("USER_NAME");
        }
        block.printedCaption = {QStringLiteral("lblPrintedCaption"), QStringLiteral("Printed:"), 40, 1, 10};
        block.printed = {QStringLiteral("varPrinted"), 50, 1, 18};
        block.printedFormat = QStringLiteral("dd/mm/yyyy");
        block.pageCaption = {QStringLiteral("lblPageCaption"), QStringLiteral("Page:"), 70, 1, 8};
        block.pageNumber = {QStringLiteral("varPage"), 80, 1, 10};
        block.pageNumberFitsText = c.pageNumberFitsText;
        rp::addPageFooter(*listing, block);

        const QString before = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const auto document = listing->generate();
        document->generateAll();
        const QString after = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        ASSERT_EQ(document->pageCount(), 2);
        for (int p = 0; p < document->pageCount(); ++p) {
            SCOPED_TRACE(p + 1);
            const Page& page = document->page(p);
            QStringList footer;
            for (const Ink& ink : inkOf(page))
                footer << ink.text;
            footer.removeAll(QStringLiteral("ACME"));  // the detail lines
            const QString date = footer.value(footer.size() - 3);
            EXPECT_TRUE(date == before || date == after) << date.toStdString();
            const QStringList user = c.withUser ? QStringList{"User:", "OPERADOR"} : QStringList();
            const QStringList expected =
                QStringList{"Zorva"} + user + QStringList{"Printed:", date, "Page:", QString::number(p + 1)};
            EXPECT_EQ(footer, expected);

            const Ink pageNumber = inkOf(page).back();
            EXPECT_NEAR(pageNumber.right, kMargin + 80 + 10, 1e-3);
            EXPECT_NEAR(pageNumber.box.width, c.pageNumberFitsText ? pageNumber.right - pageNumber.left : 10, 1e-3);
            EXPECT_EQ(itemsOf<LineItem>(page).size(), 1u);
        }
    }
}

}  // namespace
}  // namespace zorva::report::testing
