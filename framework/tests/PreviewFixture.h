#pragma once

#include "FrameworkTest.h"

#include "framework/U_Preview.h"

#include <report/MemoryPipeline.h>
#include <report/Report.h>
#include <ui/DialogScript.h>

#include <functional>

namespace zorva::framework {

// A preview of a three-page report (A4, 60 rows of 10 mm), shown through Execute() with the
// dialog script answering the window; each test's checks run while it is shown.
class PreviewTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        collectFailures();
        for (int row = 1; row <= 60; ++row)
            rows.addRow({zorva::report::FieldValue::integer(row)});
        testReport.pipeline = &rows;
        testReport.detail().height = 10;
        zorva::report::DBText& number =
            testReport.detail().add<zorva::report::DBText>(QStringLiteral("ppDBText1"), 10, 0, 40, 0);
        number.column = QStringLiteral("N");
        preview = zorva::ui::Application::instance().CreateForm<zorva::framework::TF_Preview>();
    }

    // Runs `checks` while the preview shows the test report modally; `prepare` may script
    // further dialogs.
    void showing(const std::function<void(zorva::framework::TF_Preview&)>& checks,
                 const std::function<void(zorva::ui::DialogScript&)>& prepare = {})
    {
        zorva::test::runModal(
            QStringLiteral("TF_Preview"), [this] { preview->Execute(testReport); },
            [&](zorva::ui::Form& form) { checks(static_cast<zorva::framework::TF_Preview&>(form)); }, prepare);
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    zorva::report::MemoryPipeline rows{QStringLiteral("plRows"), {QStringLiteral("N")}};
    zorva::report::Report testReport;
    zorva::framework::TF_Preview* preview = nullptr;
};

}  // namespace zorva::framework
