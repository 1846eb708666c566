#include "testing/WindowTest.h"

#include <ui/Application.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace zorva::test {

void destroyLeftoverWindows()
{
    // Deleting a window deletes the windows it owns: guard against stale pointers.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<ui::Form*>(window))
            windows.append(window);
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    ui::Application::instance().DestroyReleased();
}

void collectFailures(QStringList& failures)
{
    ui::Application::instance().setOnException(
        [&failures](QObject*, const std::exception& error) { failures << QString::fromUtf8(error.what()); });
}

void WindowTest::SetUp()
{
    ui::Application::instance().setOnException({});
}

void WindowTest::TearDown()
{
    destroyLeftoverWindows();
    ui::Application::instance().setOnException({});
}

void WindowTest::showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

void runModal(const QString& nameOrClass, const std::function<void()>& show,
              const std::function<void(ui::Form&)>& whileShown, const std::function<void(ui::DialogScript&)>& prepare)
{
    ui::DialogScript script;
    if (prepare)
        prepare(script);
    bool answered = false;
    script.answerForm(nameOrClass, [&](ui::Form& form) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        answered = true;
        whileShown(form);
        return ui::mrCancel;
    });
    show();
    EXPECT_TRUE(answered) << nameOrClass.toStdString() << " was not shown";
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("; ").toStdString();
}

}  // namespace zorva::test
