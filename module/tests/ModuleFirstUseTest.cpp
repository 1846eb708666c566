// A host that opens the screen before handing over its session, then releases the module
// twice: the module logs in by itself with the installation's settings, and the second
// LibExit finds nothing left to destroy.

#include "TestHost.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace zorva::module {

TEST(ModuleFirstUse, OpensItsOwnSessionBeforeDBSyncAndSurvivesASecondLibExit)
{
    TestHost host;
    host.load();
    host.watchModalWindows();

    host.Ex_F_RPrevisaoEmbarqueV2(0, 1);
    ASSERT_EQ(host.shown.size(), 1);
    EXPECT_EQ(host.shown[0], "Form:F_RPrevisaoEmbarqueV2:VEN121 - Previsão de Embarque");

    host.DBSync(0, &host.session(), 0);
    host.LibExit();
    host.LibExit();
    SUCCEED();
}

}  // namespace zorva::module

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
