// After LibExit the dialogs are gone: a failure in a report window the host left open
// reaches the toolkit's default message box instead of a freed dialog.

#include "TestHost.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

namespace zorva::module {

namespace {

QWidget* windowNamed(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

}  // namespace

TEST(ModuleRelease, AFailureAfterLibExitIsShownByTheDefaultMessageBox)
{
    TestHost host;
    host.load();
    host.watchModalWindows();
    host.DBSync(0, &host.session(), 0);
    host.Ex_F_RPrevisaoEmbarqueV2(0, 0);
    QWidget* window = windowNamed("F_RPrevisaoEmbarqueV2");
    ASSERT_NE(window, nullptr);

    host.LibExit();
    for (const char* name :
         {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report", "F_Erro"})
        EXPECT_EQ(windowNamed(name), nullptr) << "LibExit frees " << name;
    // The data module is gone too, so the report's statements find no database.
    window->findChild<QAbstractButton*>("B_Visualiza")->click();

    ASSERT_EQ(host.shown.size(), 1);
    EXPECT_TRUE(host.shown[0].startsWith("Message:")) << host.shown[0].toStdString();
}

}  // namespace zorva::module

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
