#include "DeviceFixture.h"

#include "report/PageViewer.h"
#include "report/ScriptedPrintDialogRunner.h"

#include "ui/Application.h"

#include <testing/WindowTest.h>

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zorva::report {
namespace {

class PageViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ensureApplication();
        m_viewer = std::make_unique<PageViewer>();
        m_viewer->resize(1000, 700);
        m_viewer->show();
    }

    void bind(int pages, int failAfter = -1)
    {
        m_document = testing::sampleDocument(pages, failAfter);
        m_viewer->setDocument(m_document);
    }

    std::shared_ptr<Document> m_document;
    std::unique_ptr<PageViewer> m_viewer;
};

TEST_F(PageViewerTest, PagingClampsToTheReportAndNotifies)
{
    QList<int> notified;
    QObject::connect(m_viewer.get(), &PageViewer::pageChanged, [&](int page) { notified << page; });
    bind(5);
    EXPECT_EQ(m_viewer->absolutePageNo(), 1);

    struct Step {
        const char* action;
        std::function<void(PageViewer&)> run;
        int expectedPage;
    };
    const Step steps[] = {
        {"next", [](PageViewer& v) { v.nextPage(); }, 2},
        {"go to 4", [](PageViewer& v) { v.gotoPage(4); }, 4},
        {"go past the end", [](PageViewer& v) { v.gotoPage(99); }, 5},
        {"next at the end", [](PageViewer& v) { v.nextPage(); }, 5},
        {"prior", [](PageViewer& v) { v.priorPage(); }, 4},
        {"go to 0", [](PageViewer& v) { v.gotoPage(0); }, 1},
        {"prior at the start", [](PageViewer& v) { v.priorPage(); }, 1},
        {"last", [](PageViewer& v) { v.lastPage(); }, 5},
        {"first", [](PageViewer& v) { v.firstPage(); }, 1},
        {"negative", [](PageViewer& v) { v.gotoPage(-7); }, 1},
    };
    for (const Step& step : steps) {
        step.run(*m_viewer);
        EXPECT_EQ(m_viewer->absolutePageNo(), step.expectedPage) << step.action;
    }
    // One notification per real change.
    EXPECT_EQ(notified, (QList<int>{1, 2, 4, 5, 4, 1, 5, 1}));
}

TEST_F(PageViewerTest, StatusTellsThePageAndHowManyThereAre)
{
    QStringList status;
    QObject::connect(m_viewer.get(), &PageViewer::statusChanged, [&](const QString& text) { status << text; });
    bind(3);
    EXPECT_EQ(m_viewer->statusText(), QStringLiteral("Página 1 de pelo menos 1"));
    m_viewer->printToDevices();
    EXPECT_EQ(m_viewer->statusText(), QStringLiteral("Página 1 de 3"));
    m_viewer->nextPage();
    EXPECT_EQ(m_viewer->statusText(), QStringLiteral("Página 2 de 3"));
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last(), QStringLiteral("Página 2 de 3"));
    const qsizetype before = status.size();
    m_viewer->gotoPage(2);
    EXPECT_EQ(status.size(), before) << "no notification without a change";
}

// Generation between events: the pages come while the viewer is shown, a page asked for is
// generated at once, hiding the viewer (its window closed) stops it, a failure reaches the
// application's exception handler once.
class SlicedGenerationTest : public PageViewerTest {
protected:
    void SetUp() override
    {
        PageViewerTest::SetUp();
        zorva::test::collectFailures(m_failures);
        QObject::connect(m_viewer.get(), &PageViewer::statusChanged, [this](const QString& text) { m_status << text; });
    }
    void TearDown() override { ui::Application::instance().setOnException({}); }

    bool finishes()
    {
        return QTest::qWaitFor([this] { return !m_viewer->isGeneratingInSlices(); }, 20000);
    }

    QStringList m_failures;
    QStringList m_status;
};

TEST_F(SlicedGenerationTest, RestComesBetweenEventsAndAPageAskedForIsGeneratedAtOnce)
{
    constexpr int kPages = 3000;
    bind(kPages);
    m_viewer->generateInSlices();
    EXPECT_EQ(m_document->availablePageCount(), 1) << "nothing before the events run";
    QCoreApplication::processEvents();
    const int afterOneSlice = m_document->availablePageCount();
    EXPECT_GT(afterOneSlice, 1);
    EXPECT_LT(afterOneSlice, kPages) << "one slice does not generate the whole report";
    EXPECT_EQ(m_viewer->statusText(), QStringLiteral("Página 1 de pelo menos %1").arg(afterOneSlice));

    m_viewer->gotoPage(kPages - 10);
    EXPECT_EQ(m_viewer->absolutePageNo(), kPages - 10) << "a page not generated yet is waited for";
    ASSERT_TRUE(finishes());
    EXPECT_EQ(m_viewer->statusText(), QStringLiteral("Página %1 de %2").arg(kPages - 10).arg(kPages));
    EXPECT_TRUE(m_failures.isEmpty());
}

TEST_F(SlicedGenerationTest, HiddenViewerGeneratesNothingUntilShownAgain)
{
    bind(3000);
    m_viewer->generateInSlices();
    QCoreApplication::processEvents();
    m_viewer->hide();
    const int atHide = m_document->availablePageCount();
    EXPECT_FALSE(m_viewer->isGeneratingInSlices());
    QTest::qWait(50);
    EXPECT_EQ(m_document->availablePageCount(), atHide);

    m_viewer->show();
    ASSERT_TRUE(finishes());
    EXPECT_TRUE(m_document->isComplete());
}

TEST_F(SlicedGenerationTest, FailureStopsTheSlicesAndIsReportedOnce)
{
    bind(50, 30);
    m_viewer->generateInSlices();
    ASSERT_TRUE(finishes());
    EXPECT_EQ(m_failures, QStringList{QStringLiteral("data pipeline failed")});
    EXPECT_EQ(m_viewer->statusText(), QStringLiteral("Página 1 de 30 (relatório incompleto)"));
    m_viewer->generateInSlices();
    QTest::qWait(20);
    EXPECT_EQ(m_failures.size(), 1) << "a failed report is not generated again";
}

TEST_F(PageViewerTest, ReportWithoutPagesShowsNothingAndPagingDoesNothing)
{
    bind(0);
    EXPECT_EQ(m_viewer->absolutePageNo(), 0);
    EXPECT_EQ(m_viewer->statusText(), QStringLiteral("Nenhuma página"));
    m_viewer->lastPage();
    m_viewer->gotoPage(3);
    EXPECT_EQ(m_viewer->absolutePageNo(), 0);
    EXPECT_FALSE(m_viewer->grab().isNull());
}

TEST_F(PageViewerTest, GenerationFailureReachesTheCallerAndKeepsThePagesSoFar)
{
    bind(5, 2);
    EXPECT_THROW(m_viewer->gotoPage(4), std::runtime_error);
    EXPECT_EQ(m_viewer->absolutePageNo(), 1);
    EXPECT_EQ(m_viewer->statusText(), QStringLiteral("Página 1 de 2 (relatório incompleto)"));
    m_viewer->gotoPage(2);
    EXPECT_EQ(m_viewer->absolutePageNo(), 2);
}

TEST_F(PageViewerTest, ZoomSettingsAndPercentages)
{
    bind(1);
    ASSERT_EQ(m_viewer->zoomSetting(), ZoomSetting::PageWidth);
    // Page width: the page fills the width, nothing to scroll across.
    EXPECT_EQ(m_viewer->horizontalScroll().range(), m_viewer->clientWidth());
    EXPECT_GT(m_viewer->verticalScroll().range(), m_viewer->clientHeight());

    m_viewer->setZoomSetting(ZoomSetting::WholePage);
    EXPECT_EQ(m_viewer->verticalScroll().range(), m_viewer->clientHeight());
    EXPECT_EQ(m_viewer->horizontalScroll().range(), m_viewer->clientWidth());
    EXPECT_LT(m_viewer->zoomPercentage(), 100);

    m_viewer->setZoomPercentage(150);
    EXPECT_EQ(m_viewer->zoomSetting(), ZoomSetting::Percentage);
    EXPECT_EQ(m_viewer->zoomPercentage(), 150);
    // 297 mm at 150 % of 96 dpi, plus 30 px on both sides.
    EXPECT_EQ(m_viewer->horizontalScroll().range(), qRound(297 * 1.5 * m_viewer->logicalDpiX() / 25.4) + 60);
}

TEST_F(PageViewerTest, ScrollBoxPositionsAreClampedAndRangeMinusClientIsTheBottom)
{
    bind(2);
    m_viewer->setZoomPercentage(150);
    ViewerScrollBar vertical = m_viewer->verticalScroll();
    EXPECT_EQ(vertical.clientSize(), m_viewer->clientHeight());
    EXPECT_EQ(vertical.range() - vertical.clientSize(), m_viewer->verticalScrollBar()->maximum());

    vertical.setPosition(-50);
    EXPECT_EQ(vertical.position(), 0);
    vertical.setPosition(1000000);
    EXPECT_EQ(vertical.position(), vertical.range() - m_viewer->clientHeight());
    vertical.setPosition(vertical.position() - 10 * vertical.increment());
    EXPECT_EQ(vertical.position(), vertical.range() - m_viewer->clientHeight() - 200) << "default increment 20 px";

    m_viewer->nextPage();
    EXPECT_EQ(vertical.position(), 0) << "a new page starts at its top";

    ViewerScrollBar horizontal = m_viewer->horizontalScroll();
    horizontal.setIncrement(7);
    horizontal.setPosition(horizontal.position() + horizontal.increment());
    EXPECT_EQ(horizontal.position(), 7);
}

TEST_F(PageViewerTest, ShowsTheCurrentPageOnThePageColourInsideTheBackground)
{
    bind(2);
    m_viewer->setBackgroundColor(QColor(Qt::darkGray));
    m_viewer->setPageColor(QColor(Qt::white));
    m_viewer->setZoomSetting(ZoomSetting::WholePage);
    const QImage shot = m_viewer->viewport()->grab().toImage();

    // Where the page is: whole page centres it; its scale follows from its width.
    const double scale = m_viewer->zoomPercentage() / 100.0 * m_viewer->logicalDpiX() / 25.4;
    const double pageWidth = 297 * scale;
    const double left = (m_viewer->clientWidth() - pageWidth) / 2;
    const double top = 30;
    auto pixel = [&](double xMm, double yMm) {
        return shot.pixelColor(int(left + xMm * scale), int(top + yMm * scale)).rgb();
    };
    EXPECT_EQ(shot.pixelColor(5, 5).rgb(), QColor(Qt::darkGray).rgb()) << "dead space";
    EXPECT_EQ(pixel(150, 100), qRgb(255, 255, 255)) << "blank paper";
    const MmRect box = testing::kFilledBox;
    EXPECT_EQ(pixel(box.x + box.width / 2, box.y + box.height / 2), testing::kFillColor) << "filled rectangle";
}

TEST_F(PageViewerTest, PrintGoesThroughThePrintDialog)
{
    QTemporaryDir dir;
    auto dialog = std::make_shared<ScriptedPrintDialogRunner>();
    PrintDialogRunner::install(dialog);
    const QString file = dir.filePath(QStringLiteral("viewer.pdf"));
    dialog->enqueue({true, file, 0, 0, 1});

    EXPECT_FALSE(m_viewer->print()) << "nothing bound";
    bind(3);
    EXPECT_TRUE(m_viewer->print());
    PrintDialogRunner::install(nullptr);

    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(m_viewer->statusText(), QStringLiteral("Página 1 de 3")) << "printing generated the whole report";
}

}  // namespace
}  // namespace zorva::report
