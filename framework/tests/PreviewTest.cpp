/*
 * Tests of the preview window over the fixture's three-page report, each running its checks inside
 * showing() while the window is modal. They check the state on opening, and that the report is
 * printed to the viewer only on the first entry after each OnShow. They also check generation in
 * slices for long reports and its stop on close, and the paging keys and buttons, with the page
 * field following the page shown. The rest cover typed page numbers and their conversion errors,
 * the zoom combo and the menu shortcuts; failures reaching the exception handler are collected by
 * the fixture.
 */
#include "PreviewFixture.h"

#include "framework/NumEdit.h"
#include "framework/U_Preview.h"

#include <report/MemoryPipeline.h>
#include <report/PageViewer.h>
#include <report/Report.h>
#include <ui/DialogScript.h>
#include <ui/SpeedButton.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <functional>

namespace zorva::framework {
using framework::TF_Preview;

namespace {

TEST_F(PreviewTest, OpensOnTheFirstPageWithTheWholeReportGenerated)
{
    showing([](TF_Preview& p) {
        EXPECT_EQ(p.caption(), "Visualização");
        EXPECT_TRUE(p.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(QApplication::focusWidget(), p.NumEdit1) << "the page field is the first control";
        EXPECT_TRUE(p.executed());
        // Generation may still be running in slices right after opening, so the status is read
        // only once it has finished, when it names the total of 3 pages.
        EXPECT_TRUE(QTest::qWaitFor([&p] { return !p.ppViewer1->isGeneratingInSlices(); }));
        EXPECT_EQ(p.L_Status->text(), "Página 1 de 3");
        EXPECT_EQ(p.NumEdit1->Value(), 1);
        EXPECT_EQ(p.AdrockComboBox1->currentText(), "Largura da Página");
        EXPECT_EQ(p.ppViewer1->zoomSetting(), report::ZoomSetting::PageWidth);
    });
}

TEST_F(PreviewTest, PrintsToTheViewerOnlyOnTheFirstEntryOfEachShowing)
{
    showing([this](TF_Preview& p) {
        ASSERT_TRUE(p.executed());
        // A fresh document, generated on demand only: a second entry must not print it.
        for (int row = 61; row <= 90; ++row)
            rows.addRow({report::FieldValue::integer(row)});
        // The new document, generated from the report with 30 more rows, replaces the shown one
        // without being printed to it; moving the focus away and back does not print it while
        // executed() is true, so the status still knows only one page.
        p.ppViewer1->setDocument(testReport.generate());
        p.setActiveControl(p.AdrockComboBox1);
        p.setActiveControl(p.NumEdit1);
        EXPECT_EQ(p.L_Status->text(), "Página 1 de pelo menos 1");

        // Firing OnShow resets executed(), so the next entry into the page field prints the
        // document, and the status then names the full page count.
        p.fire(&p, ui::Event::OnShow);
        EXPECT_FALSE(p.executed()) << "each show starts over";
        p.setActiveControl(p.AdrockComboBox1);
        p.setActiveControl(p.NumEdit1);
        EXPECT_TRUE(p.executed());
        EXPECT_TRUE(QTest::qWaitFor([&p] { return !p.ppViewer1->isGeneratingInSlices(); }));
        EXPECT_EQ(p.L_Status->text(), "Página 1 de 4");
    });
}

TEST_F(PreviewTest, LongReportOpensOnItsFirstPageWhileTheRestComesAndClosingStopsIt)
{
    // 40000 rows keep generation going in slices long after the first page is shown.
    for (int row = 61; row <= 40000; ++row)
        rows.addRow({report::FieldValue::integer(row)});
    std::shared_ptr<report::Document> document;
    showing([&](TF_Preview& p) {
        document = p.ppViewer1->document();
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        EXPECT_TRUE(p.ppViewer1->isGeneratingInSlices());
        EXPECT_TRUE(p.L_Status->text().startsWith("Página 1 de pelo menos ")) << p.L_Status->text().toStdString();
        // Going to page 900 waits until that page has been generated, so the field shows 900 as
        // soon as the call returns.
        p.ppViewer1->gotoPage(900);
        EXPECT_EQ(p.NumEdit1->Value(), 900) << "a page not generated yet is waited for";
    });
    ASSERT_TRUE(document);
    // The count is taken after the modal window has closed and read again 50 ms later; the
    // unfinished document must not have grown in between.
    const int atClose = document->availablePageCount();
    EXPECT_FALSE(document->isComplete());
    QTest::qWait(50);
    EXPECT_EQ(document->availablePageCount(), atClose) << "nothing is generated once the window is closed";
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

TEST_F(PreviewTest, PagingKeysScrollThePageAndTurnPagesAtItsEnds)
{
    showing([this](TF_Preview& p) {
        p.setActiveControl(p.NumEdit1);
        report::PageViewer& viewer = *p.ppViewer1;
        // One Page Down is ten line increments; bottom is the largest scroll position, the range
        // minus the visible part.
        const int step = 10 * viewer.verticalScroll().increment();
        const int bottom = viewer.verticalScroll().range() - viewer.verticalScroll().clientSize();
        ASSERT_GT(bottom, step) << "page width shows less than the page";

        // Page Down in steps of ten increments down to the bottom, then the next page's top.
        int presses = 0;
        // The cap of 100 presses keeps a viewer that never turns the page from hanging the test.
        while (viewer.absolutePageNo() == 1 && presses < 100) {
            const int before = viewer.verticalScroll().position();
            press(Qt::Key_PageDown);
            ++presses;
            if (viewer.absolutePageNo() == 1) {
                // Each press within the page moves one step down, and the last one is clamped to
                // bottom.
                EXPECT_EQ(viewer.verticalScroll().position(), std::min(before + step, bottom));
            }
        }
        // Worked count: with bottom 250 and step 100 the positions go 100, 200, 250, which is (250
        // + 99) / 100 = 3 presses, plus one more press at the bottom that turns to page 2.
        EXPECT_EQ(presses, (bottom + step - 1) / step + 1);
        EXPECT_EQ(viewer.absolutePageNo(), 2);
        EXPECT_EQ(viewer.verticalScroll().position(), 0);
        EXPECT_EQ(p.NumEdit1->Value(), 2) << "the field follows the page";

        struct Step {
            const char* name;
            int key;
            Qt::KeyboardModifiers modifiers;
            int page;
            std::function<int()> position;
        };
        // The steps run in order, each from where the previous one left off: Page Up at page 2's
        // top lands on page 1's bottom, and the arrows move a tenth of a step.
        const Step steps[] = {
            {"page up at the top goes to the previous page's bottom", Qt::Key_PageUp, Qt::NoModifier, 1,
             [&] { return bottom; }},
            {"page up from the bottom", Qt::Key_PageUp, Qt::NoModifier, 1, [&] { return bottom - step; }},
            {"up arrow", Qt::Key_Up, Qt::NoModifier, 1, [&] { return bottom - step - step / 10; }},
            {"down arrow", Qt::Key_Down, Qt::NoModifier, 1, [&] { return bottom - step; }},
            {"home", Qt::Key_Home, Qt::NoModifier, 1, [] { return 0; }},
            {"end", Qt::Key_End, Qt::NoModifier, 1, [&] { return bottom; }},
            {"ctrl end goes to the last page", Qt::Key_End, Qt::ControlModifier, 3, [] { return 0; }},
            {"ctrl home goes to the first page", Qt::Key_Home, Qt::ControlModifier, 1, [] { return 0; }},
            {"shift ctrl end only scrolls", Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, 1,
             [&] { return bottom; }},
            {"shift ctrl home only scrolls", Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 1,
             [] { return 0; }},
            {"page up at the first page's top", Qt::Key_PageUp, Qt::NoModifier, 1, [&] { return bottom; }},
        };
        for (const Step& s : steps) {
            press(s.key, s.modifiers);
            EXPECT_EQ(viewer.absolutePageNo(), s.page) << s.name;
            EXPECT_EQ(viewer.verticalScroll().position(), s.position()) << s.name;
        }
        // Every key was sent to the focused page field, yet each one moved the viewer, and the
        // focus never left the field.
        EXPECT_EQ(QApplication::focusWidget(), p.NumEdit1);

        // At 150% the page is wider than the view, so Right, Right, Left leaves the horizontal
        // position one increment in.
        viewer.setZoomPercentage(150);
        const int across = viewer.horizontalScroll().increment();
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        press(Qt::Key_Left);
        EXPECT_EQ(viewer.horizontalScroll().position(), across);
    });
}

TEST_F(PreviewTest, TypedPageIsShownOnEnter)
{
    showing([this](TF_Preview& p) {
        p.setActiveControl(p.NumEdit1);
        // Selecting all makes the typed '3' replace the field's current page number.
        p.NumEdit1->selectAll();
        QTest::keyClicks(p.NumEdit1, QStringLiteral("3"));
        press(Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
        EXPECT_EQ(p.L_Status->text(), "Página 3 de 3");
        EXPECT_EQ(p.NumEdit1->text(), "3") << "the Enter character itself is refused";
    });
}

TEST_F(PreviewTest, PageNumberBeyondAnIntegerIsAConversionErrorAndTheWindowStays)
{
    showing([this](TF_Preview& p) {
        p.setActiveControl(p.NumEdit1);
        // SpeedButton5 first moves to page 2, so the final check shows that the bad numbers did
        // not change the page.
        p.SpeedButton5->Click();
        for (const char* typed : {"3000000000", "1000000000000000"}) {
            // Both numbers are beyond the int range; each Enter raises a conversion error that the
            // fixture collects instead of showing, and the second number is written as 1E15 in its
            // message.
            p.NumEdit1->setText(QString::fromLatin1(typed));
            press(Qt::Key_Return);
        }
        EXPECT_EQ(failures,
                  QStringList({"'3000000000' is not a valid integer value", "'1E15' is not a valid integer value"}));
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 2);
        EXPECT_TRUE(p.isVisible());
    });
}

TEST_F(PreviewTest, PagingButtonsUpdateTheField)
{
    showing([](TF_Preview& p) {
        // Clicks in order, each with the page expected after it: SpeedButton5 is next and stops at
        // the last page, SpeedButton6 goes to the last page, SpeedButton4 is previous and stops at
        // the first, and SpeedButton3 goes to the first.
        const std::pair<ui::SpeedButton*, int> clicks[] = {
            {p.SpeedButton5, 2}, {p.SpeedButton6, 3}, {p.SpeedButton5, 3},
            {p.SpeedButton4, 2}, {p.SpeedButton3, 1}, {p.SpeedButton4, 1},
        };
        for (const auto& [button, page] : clicks) {
            button->Click();
            EXPECT_EQ(p.ppViewer1->absolutePageNo(), page) << button->objectName().toStdString();
            EXPECT_EQ(p.NumEdit1->Value(), page) << button->objectName().toStdString();
        }
    });
}

// An item of the zoom combo, the viewer setting it gives and, for fixed sizes, the expected
// percentage.
struct ZoomCase {
    const char* item;
    report::ZoomSetting setting;
    int percentage;  // 0: depends on the window
};

TEST_F(PreviewTest, ZoomItemsSetTheViewerAndReturnToThePageField)
{
    const ZoomCase cases[] = {
        {"Página Inteira", report::ZoomSetting::WholePage, 0},
        {"Tamanho Normal", report::ZoomSetting::Percentage, 100},
        {"10%", report::ZoomSetting::Percentage, 10},
        {"25%", report::ZoomSetting::Percentage, 25},
        {"50%", report::ZoomSetting::Percentage, 50},
        {"75%", report::ZoomSetting::Percentage, 75},
        {"150%", report::ZoomSetting::Percentage, 150},
        {"100%", report::ZoomSetting::Percentage, 100},
        {"Largura da Página", report::ZoomSetting::PageWidth, 0},
    };
    showing([&](TF_Preview& p) {
        for (const ZoomCase& c : cases) {
            // The combo is made active before each choice, so the focus moving back to the page
            // field is checked anew for every item.
            p.setActiveControl(p.AdrockComboBox1);
            p.AdrockComboBox1->setCurrentText(QString::fromUtf8(c.item));
            EXPECT_EQ(p.ppViewer1->zoomSetting(), c.setting) << c.item;
            if (c.percentage) {
                EXPECT_EQ(p.ppViewer1->zoomPercentage(), c.percentage) << c.item;
            }
            EXPECT_EQ(QApplication::focusWidget(), p.NumEdit1) << c.item;
        }
    });
}

TEST_F(PreviewTest, MenuShortcuts)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
    int result = ui::mrNone;
    showing(
        [&](TF_Preview& p) {
            // Ctrl+Z moves the focus to the zoom combo, Ctrl+G moves it back to the page field,
            // Ctrl+P prints through the print dialog, and Esc closes the window.
            press(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(QApplication::focusWidget(), p.AdrockComboBox1);
            press(Qt::Key_G, Qt::ControlModifier);
            EXPECT_EQ(QApplication::focusWidget(), p.NumEdit1);
            press(Qt::Key_P, Qt::ControlModifier);
            EXPECT_TRUE(QFile::exists(pdf)) << "printed through the print dialog";
            press(Qt::Key_Escape);
            EXPECT_FALSE(p.isVisible());
            result = p.modalResult();
        },
        [&](ui::DialogScript& script) { script.answerPrint(pdf); });
    // Closing with Esc leaves the window's modal result as mrCancel.
    EXPECT_EQ(result, ui::mrCancel);
}

}  // namespace

}  // namespace zorva::framework
