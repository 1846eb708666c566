// The preview's find bar and page thumbnails, driven by keys and clicks.

#include "PreviewFixture.h"

#include "framework/NumEdit.h"

#include <report/PageThumbnails.h>
#include <report/PageViewer.h>
#include <report/TextFinder.h>
#include <ui/SpeedButton.h>

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

namespace zorva::framework {
using framework::TF_Preview;

namespace {

// The 1-based page whose texts include `text` exactly.
int pageHolding(report::Document& document, const QString& text)
{
    // Pages are requested one at a time with ensurePage, and the loop stops at the first page it
    // reports as unavailable, so pages still being generated are reached as well.
    for (int page = 0; document.ensurePage(page); ++page) {
        const report::Page& shown = document.page(page);
        for (const report::DrawItem& item : shown.items()) {
            const auto* t = std::get_if<report::TextItem>(&item);
            // get_if skips draw items that are not text, and each text is compared whole, not
            // searched within.
            if (t && shown.text(*t) == text)
                return page + 1;
        }
    }
    // 0 means not found; page numbers start at 1, so 0 cannot be mistaken for a page.
    return 0;
}

class PreviewFindTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        // The user's settings go to a folder of the test's own.
        ASSERT_TRUE(settingsFolder.isValid());
        // From here on QSettings in native format and user scope resolves under the temporary
        // folder, so the thumbnails setting written by one preview is read by the next one in the
        // same test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    }

    static void typeWord(TF_Preview& p, const QString& word)
    {
        // Selecting all first makes the new word replace the previous search instead of being
        // appended to it.
        p.E_Procura->selectAll();
        QTest::keyClicks(p.E_Procura, word);
    }

    // The bar exposes the number of the current hit as a dynamic property, which is 0 when nothing
    // is found.
    static int hitNumber(TF_Preview& p) { return p.P_Procura->property("hitNumber").toInt(); }

    QTemporaryDir settingsFolder;
};

TEST_F(PreviewFindTest, CtrlFThenEnterGoesFromOccurrenceToOccurrenceAndMarksIt)
{
    showing([this](TF_Preview& p) {
        report::Document& document = *p.ppViewer1->document();
        EXPECT_FALSE(p.P_Procura->isVisible()) << "hidden until asked for";
        // The page field is made active first so that the focus can later be checked to return to
        // it when the bar closes with Esc.
        p.setActiveControl(p.NumEdit1);
        press(Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(p.P_Procura->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), p.E_Procura);

        typeWord(p, QStringLiteral("45"));
        // The report lists the numbers 1 to 60 once each, so "45" occurs exactly once, on a page
        // after the first.
        press(Qt::Key_Return);
        const int page45 = pageHolding(document, QStringLiteral("45"));
        ASSERT_GT(page45, 1);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), page45);
        EXPECT_EQ(p.NumEdit1->Value(), page45) << "the page field follows";
        EXPECT_EQ(p.L_Procura->text(), QStringLiteral("Página %1").arg(page45));
        ASSERT_TRUE(p.ppViewer1->hit().has_value());
        const QRect mark = p.ppViewer1->viewportRect(p.ppViewer1->hit()->box);
        EXPECT_TRUE(p.ppViewer1->viewport()->rect().contains(mark)) << "scrolled into view";
        EXPECT_EQ(QApplication::focusWidget(), p.E_Procura) << "Enter stays in the bar";

        // A second Enter with the only occurrence already marked wraps around and marks hit 1
        // again.
        press(Qt::Key_Return);
        EXPECT_TRUE(p.L_Procura->text().contains(QStringLiteral("recomeçou"))) << "the only one: round again";
        EXPECT_EQ(hitNumber(p), 1);

        // "1" stands in 1, 10 to 19 (twice in 11), 21, 31, 41 and 51: sixteen times.
        typeWord(p, QStringLiteral("1"));
        press(Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        // Shift+Enter searches backwards; from hit 1 it wraps to the last of the sixteen hits,
        // which is in 51.
        press(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(hitNumber(p), 16) << "back from the first goes round to the last";
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), pageHolding(document, QStringLiteral("51")));

        // A word that never occurs leaves no mark, sets the hit number to 0 and shows the
        // not-found text.
        typeWord(p, QStringLiteral("Joaquim"));
        press(Qt::Key_Return);
        EXPECT_EQ(p.L_Procura->text(), QStringLiteral("não encontrado"));
        EXPECT_FALSE(p.ppViewer1->hit().has_value());
        EXPECT_EQ(hitNumber(p), 0);

        press(Qt::Key_Escape);
        EXPECT_FALSE(p.P_Procura->isVisible());
        EXPECT_TRUE(p.isVisible()) << "Esc in the bar closes the bar, not the window";
        EXPECT_EQ(QApplication::focusWidget(), p.NumEdit1);
    });
    // The fixture collects the messages that reach the exception handler, so any error raised
    // during the search shows up here instead of in a dialog.
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

TEST_F(PreviewFindTest, FindReachesPagesStillToBeGenerated)
{
    // Rows up to 20000 keep generation running when the window opens, so the search must generate
    // pages until it reaches 19999.
    for (int row = 61; row <= 20000; ++row)
        rows.addRow({report::FieldValue::integer(row)});
    showing([this](TF_Preview& p) {
        ASSERT_FALSE(p.ppViewer1->document()->isComplete());
        // The find button opens the bar just as Ctrl+F does.
        p.B_Procura->Click();
        typeWord(p, QStringLiteral("19999"));
        press(Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), pageHolding(*p.ppViewer1->document(), QStringLiteral("19999")));
        EXPECT_GT(p.ppViewer1->absolutePageNo(), 700);
    });
}

TEST_F(PreviewFindTest, ThumbnailsAreHiddenUntilAskedForThenRememberedAndFollowThePage)
{
    for (int row = 61; row <= 1200; ++row)
        rows.addRow({report::FieldValue::integer(row)});
    showing([this](TF_Preview& p) {
        EXPECT_FALSE(p.Miniaturas->isVisible());
        p.B_Miniaturas->Click();
        ASSERT_TRUE(p.Miniaturas->isVisible());
        EXPECT_TRUE(p.B_Miniaturas->isChecked());
        // Thumbnails arrive one per page as pages are generated, so the counts are compared only
        // after generation completes, and the short wait lets pending events reach the list.
        ASSERT_TRUE(QTest::qWaitFor([&p] { return p.ppViewer1->document()->isComplete(); }, 20000));
        QTest::qWait(50);
        const int pages = p.ppViewer1->pageCount();
        EXPECT_EQ(p.Miniaturas->model()->rowCount(), pages) << "one per page, as they come";
        EXPECT_GT(p.Miniaturas->drawnCount(), 0);
        // Only thumbnails scrolled into view are drawn, so the drawn count stays between zero and
        // the page count.
        EXPECT_LT(p.Miniaturas->drawnCount(), pages) << "only those scrolled into view are drawn";

        const QModelIndex third = p.Miniaturas->model()->index(2, 0);
        p.Miniaturas->scrollTo(third);
        // Clicking the third thumbnail shows page 3; SpeedButton6 then goes to the last page, and
        // the list's current row follows it.
        QTest::mouseClick(p.Miniaturas->viewport(), Qt::LeftButton, {}, p.Miniaturas->visualRect(third).center());
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
        p.SpeedButton6->Click();
        EXPECT_EQ(p.Miniaturas->currentIndex().row(), pages - 1) << "the page shown is marked";
    });
    // Shown once: shown again in the next preview, until hidden again.
    preview = ui::Application::instance().CreateForm<TF_Preview>();
    // The new preview reads the remembered setting and shows thumbnails at once; triggering
    // Miniaturas1 hides them again.
    showing([](TF_Preview& p) {
        EXPECT_TRUE(p.Miniaturas->isVisible());
        p.Miniaturas1->trigger();
        EXPECT_FALSE(p.Miniaturas->isVisible());
    });
    // The hide is stored under these organization and application names, so reading the setting
    // afterwards gives false.
    EXPECT_FALSE(QSettings(QStringLiteral("Zorva"), QStringLiteral("Relatorios"))
                     .value(QString::fromLatin1(TF_Preview::kThumbnailsSetting))
                     .toBool());
}

}  // namespace

}  // namespace zorva::framework
