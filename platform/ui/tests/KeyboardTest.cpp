#include "ui/Application.h"
#include "ui/DateEdit.h"
#include "ui/DialogScript.h"
#include "ui/Form.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"

#include <testing/WindowTest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The module's application object, no exception handler, leftover windows destroyed.
using UiTest = zorva::test::WindowTest;

using namespace zorva::ui;

namespace {

// A window with three edits and a memo in tab order, key preview on, and the report
// windows' Enter-as-Tab in its OnKeyPress.
class KeyboardTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        form = new Form(nullptr, QStringLiteral("F_Keys"));
        auto* layout = new QVBoxLayout(form);
        panel = new QWidget(form);
        panel->setObjectName(QStringLiteral("Panel1"));
        auto* panelLayout = new QVBoxLayout(panel);
        first = new QLineEdit(panel);
        first->setObjectName(QStringLiteral("Edit1"));
        second = new QLineEdit(panel);
        second->setObjectName(QStringLiteral("Edit2"));
        panelLayout->addWidget(first);
        panelLayout->addWidget(second);
        layout->addWidget(panel);
        memo = new QPlainTextEdit(form);
        layout->addWidget(memo);
        last = new QLineEdit(form);
        last->setObjectName(QStringLiteral("Edit3"));
        layout->addWidget(last);
        form->setKeyPreview(true);
        form->bind(form, Event::OnKeyPress, KeyPressEvent([this](QObject*, QChar& key) {
                       if (key != QLatin1Char('\r') || qobject_cast<QPlainTextEdit*>(form->activeControl()))
                           return;
                       key = QChar();
                       form->SelectNext();
                   }));
        showActive(*form);
        first->setFocus();
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    Form* form = nullptr;
    QWidget* panel = nullptr;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QPlainTextEdit* memo = nullptr;
    QLineEdit* last = nullptr;
};

TEST_F(KeyboardTest, EnterMovesToTheNextControlExceptInAMemo)
{
    QSignalSpy returnPressed(first, &QLineEdit::returnPressed);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(returnPressed.count(), 0) << "the swallowed key reached the edit";
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(memo->toPlainText(), "\n");
}

TEST_F(KeyboardTest, PreviewSeesKeysFirstAndMayChangeThem)
{
    form->bind(form, Event::OnKeyPress, KeyPressEvent([](QObject*, QChar& key) {
                   if (key == QLatin1Char('a'))
                       key = QLatin1Char('b');
                   else if (key == QLatin1Char('x'))
                       key = QChar();
               }));
    QTest::keyClicks(first, QStringLiteral("axc"));
    EXPECT_EQ(first->text(), "bc");
}

TEST_F(KeyboardTest, KeyDownCanSwallowAKeyBeforeTheControl)
{
    QStringList seen;
    form->bind(form, Event::OnKeyDown, KeyEvent([&](QObject*, int& key, Qt::KeyboardModifiers) {
                   seen << "form";
                   if (key == Qt::Key_Delete)
                       key = 0;
               }));
    form->bind(first, Event::OnKeyDown, KeyEvent([&](QObject*, int&, Qt::KeyboardModifiers) { seen << "control"; }));
    first->setText(QStringLiteral("abc"));
    first->setCursorPosition(0);
    press(Qt::Key_Delete);
    EXPECT_EQ(first->text(), "abc");
    EXPECT_EQ(seen, QStringList({"form"}));
    press(Qt::Key_End);
    EXPECT_EQ(seen, QStringList({"form", "form", "control"}));
}

// Shortcut precedence: menus on the window, on a panel and on an edit inside the panel.
struct ShortcutCase {
    const char* name;
    const char* focus;  // object name of the focused edit
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* expected;  // item that fires, empty for none
};

class ShortcutTest : public KeyboardTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutTest, InnermostMenuWinsAndTheKeyStopsThere)
{
    QStringList fired;
    auto addMenu = [&](QWidget* control, const QString& menuName, const QString& prefix) {
        auto* menu = new PopupMenu(form, menuName);
        menu->attachTo(control);
        for (auto [item, shortcut] : {std::pair{QStringLiteral("Print"), QKeySequence(QStringLiteral("Ctrl+P"))},
                                      std::pair{QStringLiteral("Exit"), QKeySequence(Qt::Key_Escape)}}) {
            QAction* action = menu->addItem(prefix + item, item, shortcut);
            form->bind(action, Event::OnClick,
                       NotifyEvent([&fired, action](QObject*) { fired << action->objectName(); }));
        }
        return menu;
    };
    addMenu(form, QStringLiteral("PopupMenu1"), QStringLiteral("Form"));
    PopupMenu* panelMenu = addMenu(panel, QStringLiteral("PopupMenu2"), QStringLiteral("Panel"));
    panelMenu->actions().at(1)->setEnabled(false);  // Esc on the panel is disabled
    addMenu(second, QStringLiteral("PopupMenu3"), QStringLiteral("Edit"));
    form->findChild<QLineEdit*>(QString::fromLatin1(GetParam().focus))->setFocus();
    QLineEdit* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    focused->setText(QStringLiteral("keep"));

    press(GetParam().key, GetParam().modifiers);

    const QString expected = QString::fromLatin1(GetParam().expected);
    EXPECT_EQ(fired, expected.isEmpty() ? QStringList() : QStringList({expected}));
    EXPECT_EQ(focused->text(), expected.isEmpty() ? "keepp" : "keep");
}

INSTANTIATE_TEST_SUITE_P(
    Menus, ShortcutTest,
    ::testing::Values(
        ShortcutCase{"edit_menu_wins", "Edit2", Qt::Key_P, Qt::ControlModifier, "EditPrint"},
        ShortcutCase{"panel_menu_for_its_children", "Edit1", Qt::Key_P, Qt::ControlModifier, "PanelPrint"},
        ShortcutCase{"disabled_item_passes_outwards", "Edit1", Qt::Key_Escape, Qt::NoModifier, "FormExit"},
        ShortcutCase{"window_menu_everywhere", "Edit3", Qt::Key_Escape, Qt::NoModifier, "FormExit"},
        // Not a shortcut: the edit types it.
        ShortcutCase{"plain_key_reaches_the_edit", "Edit3", Qt::Key_P, Qt::NoModifier, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, ClearingTheActiveControlCommitsThePendingEdit)
{
    auto* date = new DateEdit(form, QStringLiteral("AdrockDateTimeEdit1"));
    form->layout()->addWidget(date);
    date->show();
    QStringList events;
    form->bind(date, Event::OnExit, NotifyEvent([&](QObject*) { events << "exit " + date->displayedText(); }));
    QObject::connect(date, &QLineEdit::editingFinished, [&] { events << "editingFinished"; });
    date->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), date);
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("01032024"));

    form->setActiveControl(nullptr);
    EXPECT_EQ(form->activeControl(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(date->date(), QDate(2024, 3, 1));
    EXPECT_TRUE(events.contains("editingFinished"));
    EXPECT_TRUE(events.contains("exit 01/03/2024")) << events.join(", ").toStdString();
}

TEST_F(KeyboardTest, EnterAndExitFollowTheFocusAcrossContainers)
{
    QStringList events;
    for (QWidget* control : {static_cast<QWidget*>(panel), static_cast<QWidget*>(first), static_cast<QWidget*>(last)}) {
        form->bind(control, Event::OnEnter,
                   NotifyEvent([&, control](QObject*) { events << "enter " + control->objectName(); }));
        form->bind(control, Event::OnExit,
                   NotifyEvent([&, control](QObject*) { events << "exit " + control->objectName(); }));
    }
    second->setFocus();  // still inside the panel
    last->setFocus();
    EXPECT_EQ(events, QStringList({"exit Edit1", "exit Panel1", "enter Edit3"}));
}

}  // namespace
