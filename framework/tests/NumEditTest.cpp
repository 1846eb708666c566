/*
 * Widget tests of TNumEdit placed in a form with one plain line edit after it, so the focus can be
 * moved away and back. They cover how the value is written to the text with the edit's decimal
 * count and painted with thousands separators. They also cover how entering the edit selects its
 * plain text and filters typed keys, and how leaving it with a value outside a nonzero range calls
 * the out-of-range handler, keeps the focus and skips the OnExit event.
 */
#include "FrameworkTest.h"

#include "framework/NumEdit.h"

#include <ui/Events.h>

#include <QLineEdit>
#include <QVBoxLayout>

namespace zorva::framework {
using framework::TNumEdit;

namespace {

// A window with the numeric edit and a plain edit after it.
class NumEditTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The form has no parent; the numeric edit and the plain edit are its children, in that
        // order in the layout, so other is where the focus goes when it leaves the edit.
        form = new ui::Form(nullptr, QStringLiteral("F_NumEdit"));
        auto* layout = new QVBoxLayout(form);
        edit = new TNumEdit(form, QStringLiteral("NumEdit1"));
        other = new QLineEdit(form);
        layout->addWidget(edit);
        layout->addWidget(other);
    }

    ui::Form* form = nullptr;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(NumEditTest, ValueIsWrittenAsPlainTextAndPaintedWithSeparators)
{
    EXPECT_EQ(edit->text(), "0,00") << "a new edit shows 0 with its two decimals";
    edit->setValue(1234567.5);
    EXPECT_EQ(edit->text(), "1234567,50");
    EXPECT_EQ(edit->formattedText(), "1.234.567,50");
    EXPECT_DOUBLE_EQ(edit->Value(), 1234567.5);
    // Only the painted form loses the thousands separators; text() was plain already.
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->formattedText(), "1234567,50");

    // Changing decimals rewrites the text from the stored value, so Value() afterwards returns the
    // rounded number rather than the one that was set.
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), "1234568") << "rewritten from the value, rounded half away from zero";
    edit->setValue(-2.5);
    EXPECT_EQ(edit->text(), "-3");
    EXPECT_DOUBLE_EQ(edit->Value(), -3);
}

TEST_F(NumEditTest, TextEqualToTheComponentNameReadsAsZero)
{
    // The text is the edit's own object name, which Value() reads as 0.
    edit->setText(QStringLiteral("NumEdit1"));
    EXPECT_EQ(edit->Value(), 0);
}

TEST_F(NumEditTest, EnteringShowsThePlainValueSelectedAndTypingIsFiltered)
{
    showActive(*form);
    other->setFocus();
    // The text is set while the focus is elsewhere, with a thousands separator and one decimal; on
    // entry it is rewritten as "1234,50", plain, with both decimals, and all of it selected.
    edit->setText(QStringLiteral("1.234,5"));
    edit->setFocus();
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");

    // Typing over the selection: '1' and '2' replace it, 'x' is refused, '.' types ',' and '5'
    // follows.
    QTest::keyClicks(edit, QStringLiteral("12x.5"));
    EXPECT_EQ(edit->text(), "12,5") << "the x refused, the dot typed as the separator";
    // With "12,5" and two decimals, '6' fills the last place, and '7' comes after full decimals
    // and is refused.
    QTest::keyClicks(edit, QStringLiteral("67"));
    EXPECT_EQ(edit->text(), "12,56") << "no more than two decimals";
    QTest::keyClick(edit, Qt::Key_Minus);
    EXPECT_EQ(edit->text(), "-12,56");
    // The minus sign goes in front, so the caret moves from 5 to 6 and stays after the same
    // digits.
    EXPECT_EQ(edit->cursorPosition(), 6) << "the caret stays after the digits it was after";
    EXPECT_DOUBLE_EQ(edit->Value(), -12.56);
}

TEST_F(NumEditTest, ClickIntoTheEditSelectsAllButAClickInsideItPlacesTheCaret)
{
    edit->setValue(1234.5);
    showActive(*form);
    other->setFocus();
    // The first click, made while the focus is elsewhere, brings the focus in and selects all; the
    // second, with the focus already inside, only places the caret.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "1234,50");
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 3, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(NumEditTest, LeavingOutOfRangeKeepsTheFocusAndSkipsTheExitEvent)
{
    int outOfRange = 0;
    int exits = 0;
    // The range is 1 to 10, and the handler is expected to receive the edit as its sender.
    edit->setMinValue(1);
    edit->setMaxValue(10);
    edit->setOnOutOfRange([&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        ++outOfRange;
    });
    form->bind(edit, ui::Event::OnExit, ui::NotifyEvent([&](QObject*) { ++exits; }));
    showActive(*form);
    edit->setFocus();

    // 20 is outside the range, so trying to leave calls the handler once, fires no OnExit, keeps
    // the focus and selects the plain text for correction.
    edit->setValue(20);
    other->setFocus();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "20,00");

    // The upper limit itself counts as in range, so leaving now fires OnExit once and lets the
    // focus move.
    edit->setValue(10);
    other->setFocus();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(NumEditTest, NoRangeWhenBothLimitsAreZero)
{
    int outOfRange = 0;
    edit->setOnOutOfRange([&](QObject*) { ++outOfRange; });
    showActive(*form);
    edit->setFocus();
    // Neither limit is set, so even -1e9 lets the focus leave without calling the handler.
    edit->setValue(-1e9);
    other->setFocus();
    EXPECT_EQ(outOfRange, 0);
    EXPECT_TRUE(other->hasFocus());
}

}  // namespace

}  // namespace zorva::framework
