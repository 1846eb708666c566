// The report model and the page model on their own.

#include "ReportFixture.h"

#include "report/TextMeasurer.h"

#include <testing/Logo.h>

namespace zorva::report::testing {
namespace {

TEST(PageSetup, OrientationSwapsTheSheet)
{
    struct Case {
        PaperSize paper;
        Orientation orientation;
        double width;
        double height;
    };
    for (const Case& c :
         {Case{PaperSize::A4, Orientation::Portrait, 210, 297}, Case{PaperSize::A4, Orientation::Landscape, 297, 210},
          Case{PaperSize::Letter, Orientation::Landscape, 279.4, 215.9}}) {
        PageSetup setup;
        setup.paper = c.paper;
        setup.orientation = c.orientation;
        EXPECT_DOUBLE_EQ(setup.pageWidthMm(), c.width);
        EXPECT_DOUBLE_EQ(setup.pageHeightMm(), c.height);
    }
}

TEST(ReportModel, FindsElementsInBandsGroupsAndSubReports)
{
    Report report;
    Group& group = report.addGroup("ppGroup1", "DATA_EMBARQUE");
    group.header().add<Label>("ppLabel1");
    SubReport& sub = report.summary().add<SubReport>("ppSubReport1");
    sub.report().detail().add<DBText>("ppDBText18");

    EXPECT_NE(report.find<Label>("ppLabel1"), nullptr);
    EXPECT_NE(report.find<DBText>("ppDBText18"), nullptr);
    EXPECT_EQ(report.find<DBText>("ppLabel1"), nullptr) << "wrong kind";
    EXPECT_EQ(report.findElement("nothing"), nullptr);
    EXPECT_EQ(report.findGroup("ppGroup1"), &group);
}

TEST(ReportModel, DeviceTypeNamesRoundTrip)
{
    for (const char* name : {"Screen", "Printer", "PDFFile", "Archive"})
        EXPECT_EQ(deviceTypeName(deviceTypeFromName(name).value()), name);
    EXPECT_FALSE(deviceTypeFromName("Fax").has_value());
}

TEST(FieldValue, GroupBreaksCompareByValue)
{
    EXPECT_EQ(FieldValue::integer(3), FieldValue::real(3.0));
    EXPECT_FALSE(FieldValue::text("3") == FieldValue::integer(3));
    EXPECT_EQ(FieldValue(), FieldValue());
    EXPECT_FALSE(FieldValue() == FieldValue::text(""));
    EXPECT_FALSE(FieldValue::dateTime(1) == FieldValue::real(1)) << "a date is not a number";
}

TEST(PageModel, SharesFontsAndEqualImages)
{
    Document document(PageSetup{}, "Report");
    FontSpec arial8;
    arial8.pointSize = 8;
    FontSpec bold = arial8;
    bold.bold = true;
    EXPECT_EQ(document.fontIndex(arial8), document.fontIndex(arial8));
    EXPECT_NE(document.fontIndex(arial8), document.fontIndex(bold));

    const QImage logo = zorva::test::logoImage(4, 4, Qt::red);
    const QImage copy = logo.copy();  // a new picture with the same pixels, as a per-page lookup gives
    QImage other = logo.copy();
    other.setPixel(0, 0, qRgb(0, 0, 255));
    EXPECT_EQ(document.addImage(logo), document.addImage(copy));
    EXPECT_NE(document.addImage(logo), document.addImage(other));
    EXPECT_EQ(document.images().size(), 2u);
}

TEST(PageModel, FailedGenerationKeepsItsPagesAndKeepsFailing)
{
    Document document(PageSetup{}, "Report");
    int calls = 0;
    document.setProducer([&](Document& d) -> bool {
        if (++calls == 2)
            throw std::runtime_error("database gone");
        d.appendPage();
        d.finishPage();
        return true;
    });
    EXPECT_TRUE(document.ensurePage(0));
    EXPECT_THROW(document.ensurePage(1), std::runtime_error);
    EXPECT_THROW(document.generateAll(), std::runtime_error) << "not passed off as complete";
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(document.availablePageCount(), 1);
    EXPECT_FALSE(document.isComplete());
}

class TextMeasurerTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGuiApplication(); }
};

TEST_F(TextMeasurerTest, BreaksLinesAtBlanksAndKeepsEmptyParagraphs)
{
    TextMeasurer measurer;
    FontSpec font;
    font.pointSize = 8;
    const double word = measurer.width(font, "palavra");
    struct Case {
        QString text;
        double width;
        QStringList lines;
    };
    const Case cases[] = {
        {"palavra palavra palavra", word * 2.5, {"palavra palavra", "palavra"}},
        {"palavra   palavra", word * 1.5, {"palavra", "palavra"}},  // blanks at the break dropped
        {"um\n\ndois", 100, {"um", "", "dois"}},                    // empty lines kept
        {"um\r\ndois", 100, {"um", "dois"}},
        {"palavrapalavra", word * 1.2, {}},  // a word too long: cut inside
    };
    for (const Case& c : cases) {
        const std::vector<QString> lines = measurer.breakLines(font, c.text, c.width, true);
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(QStringList(lines.begin(), lines.end()), c.lines) << c.text.toStdString();
        }
        EXPECT_EQ(QStringList(lines.begin(), lines.end()).join("").remove(' '),
                  QString(c.text).remove(' ').remove('\n').remove('\r'))
            << c.text.toStdString() << ": nothing lost";
        for (const QString& line : lines)
            EXPECT_LE(measurer.width(font, line), c.width + 1e-9) << c.text.toStdString();
    }
    // Narrower than any character: one character a line, a surrogate pair kept whole.
    const std::vector<QString> narrow = measurer.breakLines(font, QStringLiteral("😀𝄞a"), 0.01, true);
    EXPECT_EQ(QStringList(narrow.begin(), narrow.end()),
              QStringList({QStringLiteral("😀"), QStringLiteral("𝄞"), QStringLiteral("a")}));
}

TEST_F(TextMeasurerTest, ArialIsMeasuredWithItsMetricCompatibleFont)
{
    TextMeasurer measurer;
    FontSpec font;
    font.pointSize = 10;
    // Arial's advance of "0" is 0.556 em: 10 pt * 0.556 = 5.56 pt = 1.961 mm.
    EXPECT_NEAR(measurer.width(font, "0000000000"), 19.61, 0.05);
    EXPECT_NEAR(measurer.metrics(font).lineSpacing, 10 * 1.149 * 25.4 / 72, 0.05);
}

}  // namespace
}  // namespace zorva::report::testing
