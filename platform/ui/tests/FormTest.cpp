#include "ui/Form.h"
#include "ui/Abort.h"
#include "ui/Application.h"
#include "ui/DialogScript.h"
#include "ui/SpeedButton.h"

#include <testing/WindowTest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <functional>
#include <optional>

#include <stdexcept>

// The module's application object, no exception handler, leftover windows destroyed.
using UiTest = zorva::test::WindowTest;

using namespace zorva::ui;

namespace {

// A base window in the style the framework uses: virtual handlers registered by name, a
// design that wires the button to the handler name, and a creation handler that puts a
// guard around the button's click.
class BaseWindow : public Form {
public:
    explicit BaseWindow(QWidget* owner) : Form(owner, QStringLiteral("F_Base"))
    {
        button = new SpeedButton(this, QStringLiteral("B_Visualiza"));
        setHandler(QStringLiteral("FormCreate"), NotifyEvent([this](QObject* s) { FormCreate(s); }));
        setHandler(QStringLiteral("FormShow"), NotifyEvent([this](QObject* s) { FormShow(s); }));
        setHandler(QStringLiteral("B_VisualizaClick"), NotifyEvent([this](QObject* s) { B_VisualizaClick(s); }));
        bind(this, Event::OnCreate, QStringLiteral("FormCreate"));
        bind(this, Event::OnShow, QStringLiteral("FormShow"));
        bind(button, Event::OnClick, QStringLiteral("B_VisualizaClick"));
    }

    virtual void FormCreate(QObject*)
    {
        calls << "base create";
        m_child = boundNotify(button, Event::OnClick);
        bind(button, Event::OnClick, NotifyEvent([this](QObject* sender) {
                 calls << "guard";
                 if (m_running)
                     SilentAbort();
                 m_running = true;
                 try {
                     m_child(sender);
                 } catch (...) {
                     m_running = false;
                     throw;
                 }
                 m_running = false;
             }));
    }
    virtual void FormShow(QObject*) { calls << "base show"; }
    virtual void B_VisualizaClick(QObject*) { calls << "base click"; }

    SpeedButton* button;
    QStringList calls;

private:
    NotifyEvent m_child;
    bool m_running = false;
};

class DerivedWindow : public BaseWindow {
public:
    explicit DerivedWindow(QWidget* owner) : BaseWindow(owner)
    {
        // The second way to override: re-registration that calls the base version first.
        const NotifyEvent base = notifyHandler(QStringLiteral("FormShow"));
        setHandler(QStringLiteral("FormShow"), NotifyEvent([this, base](QObject* s) {
                       base(s);
                       calls << "derived show";
                   }));
    }
    void B_VisualizaClick(QObject* sender) override
    {
        BaseWindow::B_VisualizaClick(sender);
        calls << (sender == button ? "derived click from button" : "derived click");
        if (failNext) {
            failNext = false;
            throw std::runtime_error("query failed");
        }
        if (clickAgainInside)
            button->Click();  // re-entry while running: refused by the guard
    }
    bool failNext = false;
    bool clickAgainInside = false;
};

using FormTest = UiTest;

TEST_F(FormTest, DerivedHandlersOverrideByNameAndCallTheBaseFirst)
{
    auto* form = Application::instance().CreateForm<DerivedWindow>();
    form->show();
    form->button->Click();
    EXPECT_EQ(form->calls, QStringList({"base create", "base show", "derived show", "guard", "base click",
                                        "derived click from button"}));
}

TEST_F(FormTest, ARebindingWrapperSeesFailuresAndRefusesReentrySilently)
{
    QStringList reported;
    Application::instance().setOnException(
        [&](QObject* sender, const std::exception& e) { reported << sender->objectName() + ": " + e.what(); });
    auto* form = Application::instance().CreateForm<DerivedWindow>();

    form->failNext = true;
    form->button->Click();
    EXPECT_EQ(reported, QStringList({"B_Visualiza: query failed"}));

    form->calls.clear();
    form->clickAgainInside = true;
    form->button->Click();
    // The inner click reached the guard and stopped there, without a message.
    EXPECT_EQ(form->calls.count("guard"), 2);
    EXPECT_EQ(form->calls.count("derived click from button"), 1);
    EXPECT_EQ(reported.size(), 1);

    form->clickAgainInside = false;
    form->calls.clear();
    form->button->Click();
    EXPECT_TRUE(form->calls.contains("derived click from button")) << "the guard was left set";
}

TEST_F(FormTest, HandlerNameWithoutHandlerIsReportedWhenTheEventFires)
{
    QString reported;
    Application::instance().setOnException([&](QObject*, const std::exception& e) { reported = e.what(); });
    Form form(nullptr, QStringLiteral("F_Test"));
    auto* button = new SpeedButton(&form, QStringLiteral("B_OK"));
    form.bind(button, Event::OnClick, QStringLiteral("B_OKClick"));
    button->Click();
    EXPECT_TRUE(reported.contains("B_OKClick")) << reported.toStdString();
}

TEST_F(FormTest, BindingAnEventTheControlDoesNotHaveIsRefused)
{
    Form form;
    auto* label = new QWidget(&form);
    EXPECT_THROW(form.bind(label, Event::OnClick, QStringLiteral("X")), std::invalid_argument);
    EXPECT_THROW(form.bind(label, Event::OnShow, QStringLiteral("X")), std::invalid_argument);
}

TEST_F(FormTest, FindComponentDoesNotLookIntoOwnedWindows)
{
    Form report(nullptr, QStringLiteral("F_Report"));
    auto* panel = new QWidget(&report);
    auto* own = new SpeedButton(panel, QStringLiteral("B_Sair"));
    Form preview(&report, QStringLiteral("F_Preview"));
    new SpeedButton(&preview, QStringLiteral("B_Sair"));
    new SpeedButton(&preview, QStringLiteral("B_Only_In_Preview"));

    EXPECT_EQ(report.FindComponent(QStringLiteral("B_Sair")), own);
    EXPECT_EQ(report.component<SpeedButton>(QStringLiteral("B_Sair")), own);
    EXPECT_EQ(report.FindComponent(QStringLiteral("B_Only_In_Preview")), nullptr);
    EXPECT_EQ(report.component<Form>(QStringLiteral("B_Sair")), nullptr);  // wrong type
}

// How each way of ending a scripted modal run sets the result.
struct ModalCase {
    const char* name;
    std::function<int(Form&, SpeedButton&)> answer;
    int expected;
};

class ModalResultTest : public UiTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalResultTest, ShowModalReturnsTheResult)
{
    Form form(nullptr, QStringLiteral("F_Dialog"));
    auto* ok = new SpeedButton(&form, QStringLiteral("B_OK"));
    form.bind(ok, Event::OnClick, NotifyEvent([&form](QObject*) { form.setModalResult(mrOK); }));
    DialogScript script;
    script.answerForm(QStringLiteral("F_Dialog"), [&](Form& shown) { return GetParam().answer(shown, *ok); });

    EXPECT_EQ(form.ShowModal(), GetParam().expected);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isShowingModal());
    EXPECT_TRUE(script.failures().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ModalResultTest,
    ::testing::Values(ModalCase{"button_sets_ok",
                                [](Form&, SpeedButton& b) {
                                    b.Click();
                                    return int(mrNone);
                                },
                                mrOK},
                      ModalCase{"close_cancels",
                                [](Form& f, SpeedButton&) {
                                    f.Close();
                                    return int(mrNone);
                                },
                                mrCancel},
                      ModalCase{"answer_value_used", [](Form&, SpeedButton&) { return int(mrYes); }, mrYes},
                      ModalCase{"nothing_is_cancel", [](Form&, SpeedButton&) { return int(mrNone); }, mrCancel},
                      // The form's own result wins over the answer's return value.
                      ModalCase{"form_result_wins",
                                [](Form&, SpeedButton& b) {
                                    b.Click();
                                    return int(mrNo);
                                },
                                mrOK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, OnCloseCanKeepAModalWindowOpen)
{
    Form form(nullptr, QStringLiteral("F_Dialog"));
    int closeAttempts = 0;
    form.bind(&form, Event::OnClose, CloseEvent([&](QObject*, CloseAction& action) {
        if (++closeAttempts == 1)
            action = CloseAction::None;
    }));
    DialogScript script;
    script.answerForm(QStringLiteral("F_Dialog"), [](Form& shown) {
        shown.setModalResult(mrOK);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(shown.modalResult(), mrNone);
        shown.setModalResult(mrOK);
        EXPECT_FALSE(shown.isVisible());
        return int(mrNone);
    });
    EXPECT_EQ(form.ShowModal(), mrOK);
    EXPECT_EQ(closeAttempts, 2);
}

TEST_F(FormTest, CreateRunsOnceAndShowOnEveryShow)
{
    Form form;
    int created = 0;
    int shown = 0;
    form.bind(&form, Event::OnCreate, NotifyEvent([&](QObject*) { ++created; }));
    form.bind(&form, Event::OnShow, NotifyEvent([&](QObject*) { ++shown; }));
    DialogScript script;
    script.answerEveryForm(QStringLiteral("Form"), [](Form&) { return int(mrOK); });
    form.ShowModal();
    form.ShowModal();
    form.Show();
    EXPECT_FALSE(form.isModal()) << "a modeless show after modal ones";
    EXPECT_EQ(created, 1);
    EXPECT_EQ(shown, 3);
}

TEST_F(FormTest, ReleaseDestroysTheFormOnlyAfterTheCurrentEvent)
{
    QPointer<Form> form = new Form(nullptr, QStringLiteral("F_Preview"));
    auto* exit = new SpeedButton(form, QStringLiteral("B_Sair"));
    form->bind(exit, Event::OnClick, NotifyEvent([&form](QObject*) {
                   form->Release();
                   // Still usable for the rest of the handler.
                   form->setCaption(QStringLiteral("closing"));
               }));
    exit->Click();
    ASSERT_FALSE(form.isNull());
    Application::instance().DestroyReleased();
    EXPECT_TRUE(form.isNull());
}

TEST_F(FormTest, ReleaseDuringShowModalWaitsForTheModalRunToEnd)
{
    QPointer<Form> form = new Form(nullptr, QStringLiteral("F_Dialog"));
    DialogScript script;
    script.answerForm(QStringLiteral("F_Dialog"), [](Form& shown) {
        shown.Release();
        Application::instance().DestroyReleased();
        return int(mrOK);
    });
    EXPECT_EQ(form->ShowModal(), mrOK);
    ASSERT_FALSE(form.isNull());
    Application::instance().DestroyReleased();
    EXPECT_TRUE(form.isNull());
}

TEST_F(FormTest, FixedBordersKeepTheClientSize)
{
    Form single;
    single.setBorderStyle(Form::BorderStyle::Single);
    single.setClientSize(481, 199);
    single.show();
    EXPECT_EQ(single.size(), QSize(481, 199));
    EXPECT_EQ(single.minimumSize(), single.maximumSize());

    Form none;
    none.setBorderStyle(Form::BorderStyle::None);
    EXPECT_TRUE(none.windowFlags().testFlag(Qt::FramelessWindowHint));

    Form sizeable;
    sizeable.setClientSize(300, 200);
    sizeable.show();
    EXPECT_NE(sizeable.minimumSize(), sizeable.maximumSize());
}

// A window whose OnDestroy reads a member of the derived class: the handler must run
// before the derived destructor has touched it.
class ClosingWindow : public Form {
public:
    explicit ClosingWindow(QStringList& seen) : Form(nullptr, QStringLiteral("F_Closing")), m_seen(seen)
    {
        bind(this, Event::OnDestroy, NotifyEvent([this](QObject*) { m_seen << m_state; }));
    }
    ~ClosingWindow() override { m_state = QStringLiteral("destroyed"); }

private:
    QStringList& m_seen;
    QString m_state = QStringLiteral("alive");
};

struct DestroyCase {
    const char* name;
    std::function<void(QStringList&)> destroy;  // makes a window and ends it one way
};

class FormDestroyTable : public UiTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(FormDestroyTable, OnDestroyRunsOnceWhileTheDerivedWindowStillExists)
{
    QStringList seen;
    GetParam().destroy(seen);
    Application::instance().DestroyReleased();
    Form::destroyAll();  // must not run it a second time
    EXPECT_EQ(seen, QStringList({"alive"}));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FormDestroyTable,
    ::testing::Values(DestroyCase{"release", [](QStringList& seen) { (new ClosingWindow(seen))->Release(); }},
                      DestroyCase{"free", [](QStringList& seen) { (new ClosingWindow(seen))->Free(); }},
                      DestroyCase{"destroy_all",
                                  [](QStringList& seen) {
                                      new ClosingWindow(seen);
                                      Form::destroyAll();
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

struct IconCase {
    const char* name;
    Form::BorderStyle style;
    std::optional<Form::BorderIcons> icons;  // nothing: as the style says
    bool minimize;
    bool maximize;
};

class FormIconTable : public UiTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(FormIconTable, TitleBarShowsTheBorderIcons)
{
    const IconCase& c = GetParam();
    Form form;
    form.setBorderStyle(c.style);
    if (c.icons)
        form.setBorderIcons(*c.icons);
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimize);
    EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximize);
}

INSTANTIATE_TEST_SUITE_P(
    Icons, FormIconTable,
    ::testing::Values(IconCase{"sizeable_default", Form::BorderStyle::Sizeable, std::nullopt, true, true},
                      IconCase{"single_default", Form::BorderStyle::Single, std::nullopt, false, false},
                      IconCase{"sizeable_without_maximize", Form::BorderStyle::Sizeable,
                               Form::BorderIcons(Form::biSystemMenu | Form::biMinimize), true, false},
                      IconCase{"single_with_all", Form::BorderStyle::Single,
                               Form::BorderIcons(Form::biSystemMenu | Form::biMinimize | Form::biMaximize), true,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, ShowModalOnAVisibleWindowIsRefused)
{
    Form form;
    form.show();
    EXPECT_THROW(form.ShowModal(), std::logic_error);
}

}  // namespace
