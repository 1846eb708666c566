#pragma once

#include <ui/DialogScript.h>
#include <ui/Form.h>

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace zorva::test {

// Tests that show windows: the module's application object with no exception handler; the
// windows a test leaves behind are destroyed after it.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows a window modelessly and waits until it is the active window, so that it has
    // real keyboard focus.
    static void showActive(QWidget& window);
};

// From here on the messages of failures that reach the application's exception handler
// are collected in `failures` instead of being shown.
void collectFailures(QStringList& failures);

// Deletes every module window still open, and the windows released with Release().
void destroyLeftoverWindows();

// Runs `show`, which shows the form matched by `nameOrClass` modally, under a new dialog
// script: `prepare` may record answers for other dialogs first; `whileShown` runs once the
// form is active, and the form then closes with mrCancel unless it set its own result.
// The test fails when the form never showed or a dialog had no answer.
void runModal(const QString& nameOrClass, const std::function<void()>& show,
              const std::function<void(ui::Form&)>& whileShown,
              const std::function<void(ui::DialogScript&)>& prepare = {});

}  // namespace zorva::test
