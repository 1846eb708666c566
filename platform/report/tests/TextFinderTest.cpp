// Finding a word in the page model: folding, order across pages still to be generated, and
// where each occurrence is drawn.

#include "ReportFixture.h"

#include "report/TextFinder.h"

namespace zorva::report::testing {
namespace {

class TextFinderTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        m_report.pipeline = &m_rows;
        m_report.detail().height = 4;
        DBText& name = addField(m_report.detail(), "txtName", "NAME", 0);
        name.alignment = Alignment::Left;
        name.width = 80;
    }

    // 12 lines of 4 mm fill one page (50 mm of body).
    void addNames(int count, const QString& name, int every)
    {
        for (int i = 1; i <= count; ++i)
            m_rows.addRow({FieldValue::text(i % every == 0 ? name : QStringLiteral("outro %1").arg(i))});
    }

    static std::vector<int> pagesOf(TextFinder& finder, Document& document)
    {
        std::vector<int> pages;
        for (auto hit = finder.next(document, std::nullopt); hit; hit = finder.next(document, hit))
            pages.push_back(hit->page);
        return pages;
    }

    MemoryPipeline m_rows{QStringLiteral("Rows"), {"NAME"}};
};

TEST_F(TextFinderTest, WordsMatchWithoutRegardToCaseOrAccents)
{
    struct Case {
        const char* word;
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"joao", "Cliente JOÃO DA SILVA", true},
        {"JOÃO", "joao da silva", true},
        {"são paulo", "SAO PAULO", true},
        {"acao", "AÇÃO", true},
        {"joana", "JOÃO", false},
        {"", "qualquer", false},
    };
    for (const Case& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TextFinder::folded(text).contains(TextFinder::folded(word)) && !word.isEmpty(), c.found)
            << c.word << " in " << c.text;
    }
}

TEST_F(TextFinderTest, NextGoesThroughEveryOccurrenceInOrderGeneratingPagesAsItGoes)
{
    addNames(600, QStringLiteral("Comercial São João"), 100);
    auto document = m_report.generate();
    ASSERT_FALSE(document->isComplete());
    TextFinder finder(QStringLiteral("sao joao"));
    const auto first = finder.next(*document, std::nullopt);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->page, 99 / 12);
    EXPECT_FALSE(document->isComplete()) << "only the pages up to the hit are generated";
    EXPECT_EQ(pagesOf(finder, *document), (std::vector<int>{8, 16, 24, 33, 41, 49}));
    EXPECT_TRUE(document->isComplete());
}

TEST_F(TextFinderTest, PreviousGoesBackAndStopsAtTheFirst)
{
    addNames(60, QStringLiteral("JOÃO"), 20);
    auto document = m_report.generate();
    TextFinder finder(QStringLiteral("joão"));
    const auto last = finder.previous(*document, std::nullopt);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->page, 59 / 12);
    const auto middle = finder.previous(*document, last);
    ASSERT_TRUE(middle.has_value());
    EXPECT_EQ(middle->page, 39 / 12);
    const auto first = finder.previous(*document, middle);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(finder.previous(*document, first).has_value());
    EXPECT_EQ(finder.next(*document, first), middle);
}

TEST_F(TextFinderTest, EachOccurrenceOfALineIsFoundWithItsOwnBox)
{
    m_rows.addRow({FieldValue::text(QStringLiteral("Ana e ANA"))});
    auto document = generateAll();
    TextFinder finder(QStringLiteral("ana"));
    const std::vector<TextHit> hits = finder.hitsOn(*document, 0);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].start, 0);
    EXPECT_EQ(hits[1].start, 6);
    EXPECT_EQ(hits[1].length, 3);
    const auto texts = placedTexts(document->page(0));  // findText points into it
    const PlacedText* line = findText(texts, "Ana e ANA");
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(hits[0].box.x, line->box.x, 1e-3);
    EXPECT_GT(hits[1].box.x, hits[0].box.right());
    EXPECT_LE(hits[1].box.right(), line->box.x + 20);  // within the printed text
    EXPECT_LT(hits[0].box.y, line->baseline);
    EXPECT_GT(hits[0].box.bottom(), line->baseline);
}

TEST_F(TextFinderTest, AWordNowhereInTheReportFindsNothingAfterReadingItAll)
{
    addNames(50, QStringLiteral("Maria"), 10);
    auto document = m_report.generate();
    TextFinder finder(QStringLiteral("Joaquim"));
    EXPECT_FALSE(finder.next(*document, std::nullopt).has_value());
    EXPECT_TRUE(document->isComplete());
}

}  // namespace
}  // namespace zorva::report::testing
