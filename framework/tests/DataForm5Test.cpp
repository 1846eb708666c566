#include "FrameworkTest.h"

#include "framework/C_Consult_Form5.h"
#include "framework/ToolBarBand.h"

#include <ui/DataGrid.h>
#include <ui/DateEdit.h>
#include <ui/DialogScript.h>
#include <ui/PopupMenu.h>
#include <ui/SpeedButton.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>

#include <algorithm>
#include <functional>

namespace zorva::framework {
using framework::TF_Consult_Form5;
using framework::TF_Global_Form5;
using framework::TF_Single_Form5;

namespace {

// A consultation window as the module derives them: its own creation, show, destruction
// and search handlers, each calling the base first, and one control of every kind below
// the band, in tab order.
class TestConsultWindow : public TF_Consult_Form5 {
public:
    explicit TestConsultWindow(QWidget* owner = nullptr, QStringList* log = nullptr)
        : TF_Consult_Form5(owner), m_log(log)
    {
        edit = new QLineEdit(this);
        date = new ui::DateEdit(this, QStringLiteral("AdrockDateTimeEdit1"));
        combo = new QComboBox(this);
        combo->addItems({QStringLiteral("A"), QStringLiteral("F")});
        check = new QCheckBox(QStringLiteral("Faturados"), this);
        memo = new QPlainTextEdit(this);
        grid = new ui::DataGrid(this, QStringLiteral("DBGrid1"));
        grid->setModel(&gridModel);
        suiteGrid = new ui::DataTableView(this, QStringLiteral("cxGrid1"));
        suiteGrid->setModel(&suiteModel);
        last = new QLineEdit(this);
        int top = kToolBarHeight + 3;
        for (QWidget* control : controls()) {
            control->setGeometry(8, top, 180, 18);
            top += 19;
        }
        setClientSize(398, top + 4);
    }
    ~TestConsultWindow() override { m_state = QStringLiteral("destroyed"); }

    std::vector<QWidget*> controls() const { return {edit, date, combo, check, memo, grid, suiteGrid, last}; }

    void FormCreate(QObject* sender) override
    {
        TF_Consult_Form5::FormCreate(sender);
        record(QStringLiteral("create"));
    }
    void FormShow(QObject* sender) override
    {
        TF_Consult_Form5::FormShow(sender);
        record(QStringLiteral("show"));
    }
    void FormDestroy(QObject* sender) override
    {
        TF_Consult_Form5::FormDestroy(sender);
        record(QStringLiteral("destroy while ") + m_state);
    }
    void B_LocalizaClick(QObject* sender) override
    {
        TF_Consult_Form5::B_LocalizaClick(sender);
        record(QStringLiteral("search ") + date->displayedText());
    }

    QStandardItemModel gridModel{2, 3};
    QStandardItemModel suiteModel{2, 3};
    QLineEdit* edit;
    ui::DateEdit* date;
    QComboBox* combo;
    QCheckBox* check;
    QPlainTextEdit* memo;
    ui::DataGrid* grid;
    ui::DataTableView* suiteGrid;
    QLineEdit* last;

private:
    void record(const QString& what)
    {
        if (m_log)
            *m_log << what;
    }

    QStringList* m_log;
    QString m_state = QStringLiteral("alive");
};

class DataForm5Test : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        collectFailures();
    }

    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

TEST_F(DataForm5Test, LayoutOfTheThreeBases)
{
    TF_Global_Form5 global;
    EXPECT_EQ(global.caption(), "<Inserir um Título>");
    EXPECT_EQ(global.borderStyle(), ui::Form::BorderStyle::Single);
    EXPECT_EQ(global.size(), QSize(398, 210));
    EXPECT_EQ(global.Panel_ToolBar->geometry(), QRect(0, 0, 398, TF_Global_Form5::kToolBarHeight));
    EXPECT_EQ(global.Panel_Separator_1->width(), 1);

    TF_Single_Form5 single;
    EXPECT_EQ(single.borderStyle(), ui::Form::BorderStyle::Sizeable);
    EXPECT_EQ(single.borderIcons(), ui::Form::biSystemMenu | ui::Form::biMinimize);
    EXPECT_TRUE(single.keyPreview());
    EXPECT_EQ(single.B_Sair->hint(), "Fechar a tela");
    EXPECT_TRUE(single.B_Sair->showHint());
    EXPECT_EQ(single.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));

    TF_Consult_Form5 consult;
    showActive(consult);
    EXPECT_EQ(consult.caption(), "F_Consult_Form5");
    EXPECT_EQ(consult.borderIcons(), ui::Form::biSystemMenu | ui::Form::biMinimize | ui::Form::biMaximize);
    EXPECT_EQ(consult.B_Sair->hint(), "Fechar a janela");
    EXPECT_EQ(consult.B_Sair->x(), 1) << "after the one-pixel separator";
    EXPECT_LT(consult.B_Sair->x(), consult.ToolButton1->x());
    EXPECT_LT(consult.ToolButton1->x(), consult.B_Localiza->x());
    EXPECT_LT(consult.B_Localiza->x(), consult.b_detalhe->x());
    EXPECT_LT(consult.b_detalhe->x(), consult.b_imprime->x());
    EXPECT_FALSE(consult.B_Localiza->showHint()) << "the window's hints are off";
    EXPECT_EQ(consult.B_Localiza->hint(), "Localiza um registro");
    EXPECT_TRUE(consult.b_imprime->showHint());
    EXPECT_FALSE(consult.b_grafico->isVisible());
}

TEST_F(DataForm5Test, HandlersRunBaseFirstAndCreationLetsPendingMessagesThrough)
{
    QStringList log;
    // A message waiting when the window is created: the base creation lets it through
    // before the derived creation code runs.
    QMetaObject::invokeMethod(
        qApp, [&log] { log << QStringLiteral("pending message"); }, Qt::QueuedConnection);
    auto* window = ui::Application::instance().CreateForm<TestConsultWindow>(&log);
    window->show();
    window->Release();
    ui::Application::instance().DestroyReleased();
    EXPECT_EQ(log, QStringList({"pending message", "create", "show", "destroy while alive"}));
}

TEST_F(DataForm5Test, ExitButtonCancelsAModalWindow)
{
    TestConsultWindow window;
    ui::DialogScript script;
    script.answerForm(QStringLiteral("F_Consult_Form5"), [](ui::Form& shown) {
        static_cast<TF_Consult_Form5&>(shown).B_Sair->Click();
        return int(ui::mrOK);
    });
    EXPECT_EQ(window.ShowModal(), ui::mrCancel);
}

struct EnterCase {
    const char* name;
    std::function<QWidget*(TestConsultWindow&)> control;
    std::function<void(TestConsultWindow&)> prepare;  // may be empty
    std::function<void(TestConsultWindow&)> check;    // after Enter
};

class DataForm5Enter : public DataForm5Test, public ::testing::WithParamInterface<EnterCase> {};

// The focus moved to the control after `from` in tab order, and `from` saw no Enter.
void movedOnFrom(TestConsultWindow& window, QWidget* from)
{
    const auto controls = window.controls();
    const auto next = std::find(controls.begin(), controls.end(), from) + 1;
    EXPECT_EQ(QApplication::focusWidget(), *next);
}

TEST_P(DataForm5Enter, EnterMovesOnExceptInTheDataGridAndTheMemo)
{
    const EnterCase& c = GetParam();
    TestConsultWindow window;
    showActive(window);
    QWidget* control = c.control(window);
    control->setFocus();
    if (c.prepare)
        c.prepare(window);
    press(Qt::Key_Return);
    c.check(window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DataForm5Enter,
    ::testing::Values(EnterCase{"edit", [](TestConsultWindow& w) -> QWidget* { return w.edit; },
                                [](TestConsultWindow& w) { w.edit->setText(QStringLiteral("abc")); },
                                [](TestConsultWindow& w) {
                                    movedOnFrom(w, w.edit);
                                    EXPECT_EQ(w.edit->text(), "abc") << "no character, nothing changed";
                                }},
                      EnterCase{"date", [](TestConsultWindow& w) -> QWidget* { return w.date; }, nullptr,
                                [](TestConsultWindow& w) { movedOnFrom(w, w.date); }},
                      EnterCase{"combo_box", [](TestConsultWindow& w) -> QWidget* { return w.combo; }, nullptr,
                                [](TestConsultWindow& w) { movedOnFrom(w, w.combo); }},
                      EnterCase{"check_box", [](TestConsultWindow& w) -> QWidget* { return w.check; }, nullptr,
                                [](TestConsultWindow& w) {
                                    movedOnFrom(w, w.check);
                                    EXPECT_FALSE(w.check->isChecked());
                                }},
                      EnterCase{"memo", [](TestConsultWindow& w) -> QWidget* { return w.memo; }, nullptr,
                                [](TestConsultWindow& w) {
                                    EXPECT_EQ(QApplication::focusWidget(), w.memo);
                                    EXPECT_EQ(w.memo->toPlainText(), "\n") << "a line break";
                                }},
                      EnterCase{"data_grid_next_column", [](TestConsultWindow& w) -> QWidget* { return w.grid; },
                                [](TestConsultWindow& w) { w.grid->setCurrentIndex(w.gridModel.index(1, 0)); },
                                [](TestConsultWindow& w) {
                                    EXPECT_EQ(QApplication::focusWidget(), w.grid);
                                    EXPECT_EQ(w.grid->currentIndex(), w.gridModel.index(1, 1));
                                }},
                      EnterCase{"data_grid_last_column_wraps", [](TestConsultWindow& w) -> QWidget* { return w.grid; },
                                [](TestConsultWindow& w) { w.grid->setCurrentIndex(w.gridModel.index(1, 2)); },
                                [](TestConsultWindow& w) {
                                    EXPECT_EQ(QApplication::focusWidget(), w.grid);
                                    EXPECT_EQ(w.grid->currentIndex(), w.gridModel.index(1, 0));
                                }},
                      // The control suite's grid is an ordinary control.
                      EnterCase{"other_grid", [](TestConsultWindow& w) -> QWidget* { return w.suiteGrid; },
                                [](TestConsultWindow& w) { w.suiteGrid->setCurrentIndex(w.suiteModel.index(0, 0)); },
                                [](TestConsultWindow& w) { movedOnFrom(w, w.suiteGrid); }}),
    [](const auto& info) { return std::string(info.param.name); });

class DataForm5Esc : public DataForm5Test, public ::testing::WithParamInterface<int> {};

TEST_P(DataForm5Esc, EscInAnyControlClosesTheWindow)
{
    TestConsultWindow window;
    showActive(window);
    QWidget* control = window.controls().at(static_cast<size_t>(GetParam()));
    control->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), control);
    press(Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << control->metaObject()->className();
}

// In the order of TestConsultWindow::controls().
const char* const kControlNames[] = {"edit", "date",      "combo_box",  "check_box",
                                     "memo", "data_grid", "other_grid", "last_edit"};

INSTANTIATE_TEST_SUITE_P(Controls, DataForm5Esc, ::testing::Range(0, 8),
                         [](const auto& info) { return std::string(kControlNames[info.param]); });

TEST_F(DataForm5Test, AControlsOwnEscMenuWinsOverTheWindows)
{
    TestConsultWindow window;
    auto* menu = new ui::PopupMenu(window.memo, QStringLiteral("PopupMenu1"));
    QAction* cancel =
        menu->addItem(QStringLiteral("Cancela1"), QStringLiteral("&Cancela"), QKeySequence(Qt::Key_Escape));
    menu->attachTo(window.memo);
    int cancels = 0;
    window.bind(cancel, ui::Event::OnClick, ui::NotifyEvent([&](QObject*) { ++cancels; }));
    showActive(window);
    window.memo->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(DataForm5Test, SearchCommitsTheEditBeingTyped)
{
    QStringList log;
    TestConsultWindow window(nullptr, &log);
    window.bind(window.date, ui::Event::OnExit,
                ui::NotifyEvent([&](QObject*) { log << "exit " + window.date->displayedText(); }));
    showActive(window);
    window.date->setFocus();
    window.date->selectAll();
    QTest::keyClicks(window.date, QStringLiteral("01032024"));
    log.clear();

    window.B_Localiza->Click();
    EXPECT_EQ(log, QStringList({"exit 01/03/2024", "search 01/03/2024"}));
    EXPECT_EQ(window.activeControl(), nullptr);
}

}  // namespace

}  // namespace zorva::framework
