// The bank-slip field map lives from the library's attach to its detach, not to LibExit:
// loading builds it, unloading frees it, and the next load builds one map again. Driven
// through the load sequence itself, linked in, so the map can be seen from outside.

#include <billing/UDeDadosParaJSON.h>
#include <module/ModuleLifecycle.h>
#include <testing/ErpInstallation.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each list's size in list order, 0 for a list that does not exist.
std::vector<std::size_t> listSizes()
{
    std::vector<std::size_t> sizes;
    for (const auto& [name, list] : zorva::billing::fieldLists())
        sizes.push_back(list ? list->size() : 0);
    return sizes;
}

const std::vector<std::size_t> kBuilt{58, 1, 11, 10, 15};
const std::vector<std::size_t> kFreed{0, 0, 0, 0, 0};

}  // namespace

TEST(ModuleFieldMap, LoadBuildsItUnloadFreesItAndTheNextLoadHoldsOneMap)
{
    zorva::test::ErpInstallation erp;
    qputenv("ZORVA_INSTALLATION", erp.qtFolder().toUtf8());

    ModuleLifecycle::Load();
    EXPECT_EQ(listSizes(), kBuilt);
    ModuleLifecycle::Release();
    EXPECT_EQ(listSizes(), kBuilt) << "LibExit leaves the map to the unload";
    ModuleLifecycle::Unload();
    EXPECT_EQ(listSizes(), kFreed);

    ModuleLifecycle::Load();
    EXPECT_EQ(listSizes(), kBuilt);
    ModuleLifecycle::Release();
    ModuleLifecycle::Unload();
    ModuleLifecycle::Unload();  // a second detach finds nothing to free
    EXPECT_EQ(listSizes(), kFreed);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
