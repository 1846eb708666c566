#include "ui/Application.h"
#include "ui/Abort.h"
#include "ui/DialogScript.h"
#include "ui/Form.h"
#include "ui/MessageDlg.h"
#include "ui/SpeedButton.h"

#include <testing/WindowTest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <stdexcept>

// The module's application object, no exception handler, leftover windows destroyed.
using UiTest = zorva::test::WindowTest;

using namespace zorva::ui;

namespace {

class ApplicationTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        form = new Form(nullptr, QStringLiteral("F_Test"));
        button = new SpeedButton(form, QStringLiteral("B_Visualiza"));
        form->bind(button, Event::OnClick, QStringLiteral("B_VisualizaClick"));
    }
    void raiseOnClick(std::function<void()> failure)
    {
        form->setHandler(QStringLiteral("B_VisualizaClick"), NotifyEvent([failure](QObject*) { failure(); }));
    }

    Form* form = nullptr;
    SpeedButton* button = nullptr;
};

TEST_F(ApplicationTest, QtApplicationIsCreatedOnDemandAndShared)
{
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    EXPECT_EQ(&Application::instance(), &Application::instance());
    QWidget* handle = Application::instance().Handle();
    EXPECT_TRUE(Application::instance().HandleAllocated());
    EXPECT_EQ(Application::instance().Handle(), handle);
    EXPECT_FALSE(handle->isVisible());
}

TEST_F(ApplicationTest, FailureEscapingAHandlerReachesOnExceptionWithItsSender)
{
    QObject* sender = nullptr;
    QString message;
    Application::instance().setOnException([&](QObject* s, const std::exception& e) {
        sender = s;
        message = e.what();
    });
    raiseOnClick([] { throw std::runtime_error("ORA-00942: table or view does not exist"); });
    DialogScript script;  // nothing else may be shown

    button->Click();
    EXPECT_EQ(sender, button);
    EXPECT_EQ(message, "ORA-00942: table or view does not exist");
    EXPECT_TRUE(script.log().isEmpty());
}

TEST_F(ApplicationTest, SilentAbortShowsNothingAndSkipsTheHandler)
{
    bool handlerCalled = false;
    Application::instance().setOnException([&](QObject*, const std::exception&) { handlerCalled = true; });
    bool after = false;
    raiseOnClick([&] {
        SilentAbort();
        after = true;
    });
    DialogScript script;

    button->Click();
    EXPECT_FALSE(after);
    EXPECT_FALSE(handlerCalled);
    EXPECT_TRUE(script.log().isEmpty());
}

TEST_F(ApplicationTest, DefaultHandlerShowsTheMessageInAnErrorBox)
{
    raiseOnClick([] { throw std::runtime_error("Connection lost"); });
    DialogScript script;
    script.answerMessage(mrOK);

    button->Click();
    ASSERT_EQ(script.messages().size(), 1);
    const ScriptRecord shown = script.messages().first();
    EXPECT_EQ(shown.text, "Connection lost");
    EXPECT_EQ(shown.caption, Application::instance().title());
    EXPECT_EQ(shown.icon, DialogType::Error);
    EXPECT_EQ(shown.buttons, mbOK);
}

TEST_F(ApplicationTest, FailureInsideTheInstalledHandlerIsShownByTheDefault)
{
    Application::instance().setOnException(
        [](QObject*, const std::exception&) { throw std::runtime_error("message lookup failed"); });
    raiseOnClick([] { throw std::runtime_error("original"); });
    DialogScript script;
    script.answerMessage(mrOK);

    button->Click();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages().first().text, "message lookup failed");
}

TEST_F(ApplicationTest, NonStandardExceptionIsShownByTheDefaultHandler)
{
    bool handlerCalled = false;
    Application::instance().setOnException([&](QObject*, const std::exception&) { handlerCalled = true; });
    raiseOnClick([] { throw 42; });
    DialogScript script;
    script.answerMessage(mrOK);

    button->Click();
    EXPECT_FALSE(handlerCalled);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages().first().icon, DialogType::Error);
}

// What runs when the module is unloaded: nothing whose code lives in the module survives.
TEST_F(ApplicationTest, ShutdownDestroysEveryWindowOfTheModule)
{
    QPointer<Form> owned = Application::instance().CreateForm<Form>();
    owned->Show();
    QPointer<Form> ownedByOwned = new Form(owned, QStringLiteral("F_Preview"));
    QPointer<Form> loose = form;
    QPointer<QWidget> handle = Application::instance().Handle();

    Application::Shutdown();
    EXPECT_TRUE(owned.isNull());
    EXPECT_TRUE(ownedByOwned.isNull());
    EXPECT_TRUE(loose.isNull());
    EXPECT_TRUE(handle.isNull());

    EXPECT_FALSE(Application::instance().HandleAllocated()) << "a fresh application object";
    bool called = false;
    Application::instance().setOnException([&](QObject*, const std::exception&) { called = true; });
    Form again;
    auto* button = new SpeedButton(&again, QStringLiteral("B_OK"));
    again.bind(button, Event::OnClick, NotifyEvent([](QObject*) { throw std::runtime_error("x"); }));
    button->Click();
    EXPECT_TRUE(called);
}

TEST_F(ApplicationTest, DispatchReportsWhetherTheHandlerCompleted)
{
    Application& app = Application::instance();
    app.setOnException([](QObject*, const std::exception&) {});
    EXPECT_TRUE(app.Dispatch(nullptr, [] {}));
    EXPECT_FALSE(app.Dispatch(nullptr, [] { throw std::logic_error("x"); }));
    EXPECT_FALSE(app.Dispatch(nullptr, [] { SilentAbort(); }));
}

}  // namespace
