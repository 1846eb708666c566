/*
 * Tests PrinterDevice's page ordering, printing through a print dialog, and the PrintProgress
 * window. pageSequence is checked as a pure function of page count, range, copies, collation and
 * reverse order. The printing tests install a ScriptedPrintDialogRunner in SetUp, queue the
 * answers it gives, and print to PDF files so the result can be counted or read back. TearDown
 * removes the runner. The long-report cases pass a regenerate callback and set keptPageBytes to 0,
 * then check that pages are dropped once drawn and that the report is generated again only for
 * collated copies.
 */
#include "DeviceFixture.h"

#include "report/DeviceError.h"
#include "report/PdfDevice.h"
#include "report/PrintProgress.h"
#include "report/PrinterDevice.h"
#include "report/ScriptedPrintDialogRunner.h"
#include "ui/DialogScript.h"

#include <testing/Pdf.h>

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zorva::report {
namespace {

struct SequenceCase {
    const char* why;
    int pageCount, from, to, copies;
    bool collate, lastFirst;
    // from and to are 1-based, with 0 meaning an open end, while expected holds 0-based pages.
    std::vector<int> expected;  // 0-based pages
};

class PageSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(PageSequenceTest, SendsTheRightPagesInTheRightOrder)
{
    const SequenceCase& c = GetParam();
    EXPECT_EQ(PrinterDevice::pageSequence(c.pageCount, c.from, c.to, c.copies, c.collate, c.lastFirst), c.expected)
        << c.why;
}

// For example, range 2-3 of four pages gives the 0-based {1, 2}, and two uncollated copies of two
// pages give {0, 0, 1, 1}.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PageSequenceTest,
    ::testing::Values(SequenceCase{"no range: every page", 3, 0, 0, 1, false, false, {0, 1, 2}},
                      SequenceCase{"range 2-3", 4, 2, 3, 1, false, false, {1, 2}},
                      SequenceCase{"range past the end stops at the last page", 3, 2, 9, 1, false, false, {1, 2}},
                      SequenceCase{"open start", 3, 0, 2, 1, false, false, {0, 1}},
                      SequenceCase{"collated copies repeat the set", 2, 0, 0, 2, true, false, {0, 1, 0, 1}},
                      SequenceCase{"uncollated copies repeat each page", 2, 0, 0, 2, false, false, {0, 0, 1, 1}},
                      SequenceCase{"last page first", 3, 0, 0, 1, false, true, {2, 1, 0}},
                      SequenceCase{"zero copies still prints one", 2, 0, 0, 0, true, false, {0, 1}}));

TEST(PageSequenceErrors, RangeWithoutPagesOfTheReportIsRefused)
{
    // From page 4 is past a three-page report.
    EXPECT_THROW(PrinterDevice::pageSequence(3, 4, 5, 1, false, false), DeviceError);
    // From page 3 with to page 2 is an empty range.
    EXPECT_THROW(PrinterDevice::pageSequence(3, 3, 2, 1, false, false), DeviceError);
    // A report with no pages has nothing to send.
    EXPECT_THROW(PrinterDevice::pageSequence(0, 0, 0, 1, false, false), DeviceError);
}

using zorva::test::pdfPageCount;

class PrinterDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
        // The runner is global. Each test gets a fresh one, and TearDown uninstalls it so later
        // tests use the toolkit dialog.
        PrintDialogRunner::install(m_dialog);
    }
    void TearDown() override { PrintDialogRunner::install(nullptr); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    std::shared_ptr<ScriptedPrintDialogRunner> m_dialog = std::make_shared<ScriptedPrintDialogRunner>();
};

TEST_F(PrinterDeviceTest, PrintingToAFileWritesTheChosenPagesAndCopies)
{
    auto document = testing::sampleDocument(4);
    const QString file = path(QStringLiteral("printed.pdf"));
    m_dialog->enqueue({true, file, 2, 3, 2});

    EXPECT_TRUE(PrinterDevice::print(*document));
    // pageCount is what the dialog was told: 4 here, since the whole document was already
    // generated.
    EXPECT_EQ(m_dialog->lastRequest().pageCount, 4) << "the dialog must know the whole report";
    EXPECT_EQ(pdfPageCount(file), 4) << "pages 2-3, two copies";
}

// A report generated for the printout alone, longer than the pages it may keep: the dialog is
// asked with the count not known yet, and each page is drawn as it is generated, then dropped.
// Only collated copies generate the report again.
TEST_F(PrinterDeviceTest, LongReportIsPrintedAsItIsGeneratedOnce)
{
    using zorva::test::pdfPages;
    constexpr int kPages = 12;
    // Passed to every generated document so the test can bound how many pages were held at once.
    int mostHeld = 0;
    int generations = 0;
    auto regenerate = [&]() -> std::shared_ptr<Document> {
        ++generations;
        return testing::sampleDocument(kPages, -1, &mostHeld);
    };
    PrintSettings settings;
    // No bytes are allowed for kept pages, so the report never counts as fitting.
    settings.keptPageBytes = 0;

    struct Case {
        const char* why;
        PrintChoice choice;
        std::vector<int> pages;  // 1-based, as printed
        // How many times regenerate runs after the first document: 0 unless the copies are
        // collated.
        int generationsAfterFirst;
    };
    const Case cases[] = {
        {"every page", {true, {}, 0, 0, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0},
        {"a range late in the report", {true, {}, 10, 11, 1}, {10, 11}, 0},
        {"a range past the report's end stops at its last page", {true, {}, 11, 20, 1}, {11, 12}, 0},
        {"an open range runs to the report's end", {true, {}, 11, 0, 1}, {11, 12}, 0},
        {"collated copies: the report once per copy", {true, {}, 2, 3, 2}, {2, 3, 2, 3}, 1},
        {"collated copies of the whole report", {true, {}, 0, 0, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                                    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        mostHeld = 0;
        generations = 0;
        const QString file = path(QStringLiteral("long.pdf"));
        PrintChoice choice = c.choice;
        choice.outputFileName = file;
        m_dialog->enqueue(choice);
        // The first document also comes from regenerate, so generations starts at 1 and the extra
        // runs are generations - 1.
        auto first = regenerate();
        ASSERT_TRUE(PrinterDevice::print(*first, nullptr, settings, regenerate));

        EXPECT_EQ(m_dialog->lastRequest().pageCount, 0) << "asked before the report is generated to its end";
        EXPECT_EQ(generations - 1, c.generationsAfterFirst);
        // At most two pages may be held at once across all twelve.
        EXPECT_LE(mostHeld, 2) << "pages are dropped as they are drawn";
        const QStringList printed = pdfPages(file);
        ASSERT_EQ(printed.size(), static_cast<int>(c.pages.size()));
        for (std::size_t i = 0; i < c.pages.size(); ++i)
            EXPECT_TRUE(printed[int(i)].contains(testing::rowText(c.pages[i], 1))) << "sheet " << i + 1;
    }
}

TEST_F(PrinterDeviceTest, RangeOutsideALongReportIsAnErrorFoundAtItsEnd)
{
    PrintSettings settings;
    settings.keptPageBytes = 0;
    auto regenerate = [] { return testing::sampleDocument(3); };
    const QString file = path(QStringLiteral("outside.pdf"));
    m_dialog->enqueue({true, file, 5, 6, 1});
    auto first = regenerate();
    // The count is unknown when the dialog answers, so pages 5-6 of a three-page report are found
    // missing only once generation ends.
    EXPECT_THROW(PrinterDevice::print(*first, nullptr, settings, regenerate), DeviceError);
    // The partial output must be removed.
    EXPECT_FALSE(QFile::exists(file)) << "no file is left behind";
}

TEST_F(PrinterDeviceTest, ReportThatFitsIsGeneratedOnceAndKept)
{
    auto document = testing::sampleDocument(3);
    int generations = 0;
    m_dialog->enqueue({true, path(QStringLiteral("short.pdf")), 0, 0, 2});
    // With the default settings the three pages are kept, so six sheets come from one generation
    // and the callback is never called.
    EXPECT_TRUE(PrinterDevice::print(*document, nullptr, {}, [&]() -> std::shared_ptr<Document> {
        ++generations;
        return testing::sampleDocument(3);
    }));
    EXPECT_EQ(generations, 0);
    // firstKeptPage is 0, so no page was released.
    EXPECT_EQ(document->firstKeptPage(), 0);
    EXPECT_EQ(pdfPageCount(path(QStringLiteral("short.pdf"))), 6);
}

TEST_F(PrinterDeviceTest, CancellingOrAnUnansweredDialogPrintsNothing)
{
    auto document = testing::sampleDocument(2);
    const QString file = path(QStringLiteral("never.pdf"));
    PrintChoice cancel;
    cancel.accepted = false;
    cancel.outputFileName = file;
    // Only one answer is queued. The second print finds none and counts as not accepted.
    m_dialog->enqueue(cancel);

    EXPECT_FALSE(PrinterDevice::print(*document));
    EXPECT_FALSE(PrinterDevice::print(*document));
    EXPECT_EQ(m_dialog->timesAsked(), 2);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(PrinterDeviceTest, RangeOutsideTheReportIsAnError)
{
    auto document = testing::sampleDocument(2);
    m_dialog->enqueue({true, path(QStringLiteral("bad.pdf")), 5, 6, 1});
    EXPECT_THROW(PrinterDevice::print(*document), DeviceError);
}

TEST_F(PrinterDeviceTest, WithoutARunnerTheToolkitsDialogScriptAnswers)
{
    // With no runner, the dialog goes through the toolkit, which ui::DialogScript answers: first
    // with the file, then with a cancel.
    PrintDialogRunner::install(nullptr);
    auto document = testing::sampleDocument(2);
    const QString file = path(QStringLiteral("scripted.pdf"));
    ui::DialogScript script;
    script.answerPrint(file).cancelPrint();

    EXPECT_TRUE(PrinterDevice::print(*document));
    EXPECT_FALSE(PrinterDevice::print(*document));
    EXPECT_EQ(pdfPageCount(file), 2);
    EXPECT_EQ(script.log().size(), 2);
    // The fixture's runner was removed and so is never asked.
    EXPECT_EQ(m_dialog->timesAsked(), 0);
}

TEST_F(PrinterDeviceTest, PrinterIsPresetForTheReport)
{
    auto document = testing::sampleDocument(1);
    QPrinter printer(QPrinter::HighResolution);
    // prepare takes the name from the document title and sets A4 landscape.
    PrinterDevice::prepare(printer, *document);

    EXPECT_EQ(printer.docName(), QStringLiteral("Report"));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // No printer installed: the dialog proposes the PDF file.
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName(), PdfDevice::defaultFileName());
        EXPECT_TRUE(printer.outputFileName().endsWith(QStringLiteral("/Report.pdf")));
    }
}

// A long job's window: a busy bar while pages are generated, then the sheets against the
// total; nothing before the delay has passed.
TEST(PrintProgressTest, WindowFollowsGenerationThenPrinting)
{
    testing::ensureApplication();
    // A one-minute delay, so no window exists yet after one page.
    PrintProgress late(nullptr, {.delayMs = 60'000, .onScreenOnly = false});
    late.generated(1);
    EXPECT_EQ(late.window(), nullptr);

    PrintProgress progress(nullptr, {.delayMs = 0, .onScreenOnly = false});
    progress.generated(3);
    ASSERT_NE(progress.window(), nullptr);
    EXPECT_EQ(progress.window()->labelText(), "Gerando a página 3...");
    // A maximum of 0 makes the dialog a busy bar while the total is unknown.
    EXPECT_EQ(progress.window()->maximum(), 0);
    progress.written(5, 5);
    EXPECT_EQ(progress.window()->labelText(), "Imprimindo a página 5 de 5...");
    // The sheets written now count against a total of 5.
    EXPECT_EQ(progress.window()->value(), 5);
    EXPECT_EQ(progress.window()->maximum(), 5);

    // onScreenOnly is left at its default here.
    PrintProgress offscreen(nullptr, {.delayMs = 0});
    offscreen.generated(1);
    EXPECT_EQ(offscreen.window(), nullptr) << "no window without a real screen";
}

}  // namespace
}  // namespace zorva::report
