// Page breaks: footers, repeated group headers, new pages per group, growing bands.

#include "ReportFixture.h"

namespace zorva::report::testing {
namespace {

class PagingTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        m_report.pipeline = &m_rows;
        m_report.pageHeader().height = 5;
        addLabel(m_report.pageHeader(), "lblHeader", "Header", 0);
        addPageFooter(5);
        m_report.detail().height = 4;
        addField(m_report.detail(), "txtItem", "ITEM", 0);
    }

    void addRows(const QString& group, int count)
    {
        for (int i = 0; i < count; ++i)
            m_rows.addRow({FieldValue::text(group), FieldValue::text(QStringLiteral("%1-%2").arg(group).arg(i + 1)),
                           FieldValue::text(QString())});
    }

    Group& addGroup(bool newPage)
    {
        Group& group = m_report.addGroup(QStringLiteral("grpGroup"), QStringLiteral("GRP"));
        group.newPage = newPage;
        group.header().height = 4;
        DBText& name = addField(group.header(), "hdrGroup", "GRP", 0);
        name.alignment = Alignment::Left;
        group.footer().height = 4;
        addLabel(group.footer(), "ftrGroup", "end", 0);
        return group;
    }

    // Where the body of a page ends: the page footer's top.
    double bodyBottom() const { return 60 - 5 - 5; }

    MemoryPipeline m_rows{QStringLiteral("Rows"), {"GRP", "ITEM", "DESCRIPTION"}};
};

TEST_F(PagingTest, FooterWithPageNumberAtTheBottomOfEveryPage)
{
    addRows("A", 40);
    const auto document = generateAll();
    const int pages = document->pageCount();
    ASSERT_GE(pages, 3);
    for (int p = 0; p < pages; ++p) {
        const auto placed = placedTexts(document->page(p));
        const PlacedText* label = findText(placed, "Página:");
        ASSERT_NE(label, nullptr) << "page " << p + 1;
        EXPECT_NEAR(label->box.y, bodyBottom() + 1, 1e-3) << "page " << p + 1;
        // The page number is the last text of the page, right of the label.
        EXPECT_EQ(placed.back().text, QString::number(p + 1));
        EXPECT_NEAR(placed.back().box.y, label->box.y, 1e-3);
        for (const PlacedText& t : placed) {
            if (&t != label && &t != &placed.back()) {
                EXPECT_LE(t.box.bottom(), bodyBottom() + 1e-3) << t.text.toStdString() << " over the footer";
            }
        }
    }
    // Every row printed once, in order, across the pages.
    QStringList items;
    for (int p = 0; p < pages; ++p) {
        for (const QString& t : texts(document->page(p))) {
            if (t.startsWith("A-"))
                items << t;
        }
    }
    ASSERT_EQ(items.size(), 40);
    EXPECT_EQ(items.front(), "A-1");
    EXPECT_EQ(items.back(), "A-40");
}

TEST_F(PagingTest, GroupHeaderRepeatedOnEachFurtherPageOfTheGroup)
{
    addGroup(false);
    addRows("A", 25);
    addRows("B", 2);
    const auto document = generateAll();
    ASSERT_GE(document->pageCount(), 3);
    for (int p = 1; p < document->pageCount(); ++p) {
        const QStringList t = texts(document->page(p));
        ASSERT_GE(t.size(), 3);
        EXPECT_EQ(t[0], "Header");
        // Right under the page header: the header of the group the page continues.
        EXPECT_TRUE(t[1] == "A" || t[1] == "B") << "page " << p + 1 << ": " << t.join('|').toStdString();
        EXPECT_EQ(t.count("A") + t.count("B"), 1) << "page " << p + 1 << ": one group header, not two";
    }
}

TEST_F(PagingTest, GroupHeaderIsNotLeftAloneAtThePageBottom)
{
    addGroup(false);
    // Page 1 has room for 9 lines of 4 mm below the header (40 mm); group A takes the
    // header, 7 rows and its footer, leaving 4 mm: B's header fits, B's first row not.
    addRows("A", 7);
    addRows("B", 1);
    const auto document = generateAll();
    ASSERT_EQ(document->pageCount(), 2);
    EXPECT_FALSE(texts(document->page(0)).contains("B"));
    EXPECT_EQ(texts(document->page(1)).mid(0, 3), (QStringList{"Header", "B", "B-1"}));
}

// Reports that end exactly at the bottom of page 1 (40 mm of body, lines of 4 mm), so that
// the band closing them would open page 2 alone.
struct LoneTotalCase {
    const char* name;
    bool keepWithPrevious;
    std::vector<std::pair<const char*, int>> groups;  // empty: no group band
    QStringList lastPageBody;
    const char* lastOnPageOne;
};

class LoneTotalTest : public PagingTest, public ::testing::WithParamInterface<LoneTotalCase> {};

TEST_P(LoneTotalTest, TotalMovesWithTheLinesItCloses)
{
    const LoneTotalCase& c = GetParam();
    m_report.summary().height = 4;
    m_report.summary().keepWithPrevious = c.keepWithPrevious;
    addLabel(m_report.summary(), "lblTotal", "TOTAL", 0);
    if (c.groups.empty()) {
        addRows("A", 10);
    } else {
        addGroup(false).footer().keepWithPrevious = c.keepWithPrevious;
        for (const auto& [group, rows] : c.groups)
            addRows(group, rows);
    }
    const auto document = generateAll();
    ASSERT_EQ(document->pageCount(), 2);
    const QStringList first = texts(document->page(0));
    EXPECT_EQ(first.at(first.size() - 3), c.lastOnPageOne) << first.join('|').toStdString();
    const QStringList last = texts(document->page(1));
    EXPECT_EQ(last.mid(1, last.size() - 3), c.lastPageBody) << last.join('|').toStdString();
    // The moved lines start right under the page header, the total right under them.
    const auto placed = placedTexts(document->page(1));
    const PlacedText* total = findText(placed, "TOTAL");
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(total->box.y, 10 + 4 * (c.lastPageBody.size() - 1), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    PageBoundary, LoneTotalTest,
    ::testing::Values(LoneTotalCase{"SummaryCarriesTheTenthLine", true, {}, {"A-10", "TOTAL"}, "A-9"},
                      LoneTotalCase{
                          "SummaryAndGroupFooterCarryTheLastLine", true, {{"A", 8}}, {"A-8", "end", "TOTAL"}, "A-7"},
                      LoneTotalCase{"FooterCarriesItsOnlyLineAndTheHeaderAboveIt",
                                    true,
                                    {{"A", 6}, {"B", 1}},
                                    {"B", "B-1", "end", "TOTAL"},
                                    "end"},
                      LoneTotalCase{"WithoutTheSettingTheTotalStandsAlone", false, {}, {"TOTAL"}, "A-10"}),
    [](const ::testing::TestParamInfo<LoneTotalCase>& info) { return std::string(info.param.name); });

TEST_F(PagingTest, SuppressedValuePrintsAgainAtTheTopOfAPage)
{
    DBText& group = addField(m_report.detail(), "txtGroup", "GRP", 30);
    group.suppressRepeatedValues = true;
    addRows("A", 12);  // 10 rows fit on page 1
    const auto document = generateAll();
    ASSERT_EQ(document->pageCount(), 2);
    EXPECT_EQ(texts(document->page(0)).count("A"), 1);
    EXPECT_EQ(texts(document->page(1)).mid(0, 3), (QStringList{"Header", "A-11", "A"}));
}

TEST_F(PagingTest, EachGroupOnANewPage)
{
    addGroup(true);
    addRows("A", 2);
    addRows("B", 2);
    addRows("C", 1);
    const auto document = generateAll();
    ASSERT_EQ(document->pageCount(), 3);
    EXPECT_EQ(texts(document->page(0)), (QStringList{"Header", "A", "A-1", "A-2", "end", "Página:", "1"}));
    EXPECT_EQ(texts(document->page(1)), (QStringList{"Header", "B", "B-1", "B-2", "end", "Página:", "2"}));
    EXPECT_EQ(texts(document->page(2)), (QStringList{"Header", "C", "C-1", "end", "Página:", "3"}));
}

TEST_F(PagingTest, GrowingBandWrapsALongTextAndPushesTheNextRowDown)
{
    m_report.detail().stretch = true;
    DBText& description = addField(m_report.detail(), "txtDescription", "DESCRIPTION", 30);
    description.alignment = Alignment::Left;
    description.wordWrap = true;
    description.stretch = true;
    description.width = 30;
    const QString longText = QStringLiteral("uma descrição longa que não cabe em uma linha de trinta milímetros");
    m_rows.addRow({FieldValue::text("A"), FieldValue::text("A-1"), FieldValue::text(longText)});
    m_rows.addRow({FieldValue::text("A"), FieldValue::text("A-2"), FieldValue::text("curta")});

    const auto document = generateAll();
    const Page& page = document->page(0);
    const TextItem* wrapped = nullptr;
    for (const DrawItem& item : page.items()) {
        const auto* t = std::get_if<TextItem>(&item);
        if (t && page.text(*t).startsWith("uma"))
            wrapped = t;
    }
    ASSERT_NE(wrapped, nullptr);
    ASSERT_GE(wrapped->lineCount, 2u);
    // Every word printed once, no line wider than the element.
    EXPECT_EQ(page.text(*wrapped).split('\n').join(' '), longText);
    for (const TextLine& line : page.lines(*wrapped))
        EXPECT_LE(line.width, 30.0f + 1e-3f);
    const auto placed = placedTexts(page);
    const PlacedText* next = findText(placed, "A-2");
    ASSERT_NE(next, nullptr);
    EXPECT_GE(next->box.y + 1e-3f, wrapped->box.bottom());
    EXPECT_NEAR(wrapped->box.height,
                wrapped->lineCount * (page.lines(*wrapped)[1].baseline - page.lines(*wrapped)[0].baseline), 1e-3);
}

TEST_F(PagingTest, TextTallerThanAPageContinuesOnTheNextPage)
{
    m_report.detail().stretch = true;
    DBText& description = addField(m_report.detail(), "txtDescription", "DESCRIPTION", 30);
    description.wordWrap = true;
    description.stretch = true;
    QStringList paragraphs;
    for (int i = 1; i <= 30; ++i)
        paragraphs << QStringLiteral("linha %1").arg(i);
    m_rows.addRow({FieldValue::text("A"), FieldValue::text("A-1"), FieldValue::text(paragraphs.join('\n'))});

    const auto document = generateAll();
    ASSERT_GE(document->pageCount(), 2);
    QStringList printed;
    for (int p = 0; p < document->pageCount(); ++p) {
        const Page& page = document->page(p);
        for (const DrawItem& item : page.items()) {
            const auto* t = std::get_if<TextItem>(&item);
            if (t && page.text(*t).startsWith("linha")) {
                printed << page.text(*t).split('\n');
                EXPECT_LE(t->box.bottom(), bodyBottom() + 1e-3);
            }
        }
    }
    EXPECT_EQ(printed, paragraphs);
}

TEST_F(PagingTest, FirstPageIsReadyBeforeTheRestIsGenerated)
{
    addRows("A", 2000);
    auto document = m_report.generate();
    EXPECT_GE(document->availablePageCount(), 1);
    EXPECT_FALSE(document->isComplete());
    EXPECT_TRUE(document->ensurePage(4));
    EXPECT_LT(document->availablePageCount(), 10);
    EXPECT_FALSE(m_rows.eof()) << "rows are read only as far as the pages need them";
    const int pages = document->pageCount();
    EXPECT_TRUE(document->isComplete());
    EXPECT_FALSE(document->ensurePage(pages));
    EXPECT_EQ(texts(document->page(pages - 1)).back(), QString::number(pages));
}

TEST_F(PagingTest, ANewGenerationStopsTheOldOne)
{
    addRows("A", 200);
    auto first = m_report.generate();
    auto second = m_report.generate();
    EXPECT_THROW(first->generateAll(), ReportError);
    EXPECT_TRUE(first->hasFailed());
    EXPECT_GE(first->availablePageCount(), 1) << "pages generated before stay readable";
    EXPECT_NO_THROW(second->generateAll());
}

TEST_F(PagingTest, PageHeaderThatFillsThePageIsAnError)
{
    m_report.pageHeader().height = 55;
    addRows("A", 1);
    EXPECT_THROW(generateAll(), ReportError);
}

}  // namespace
}  // namespace zorva::report::testing
