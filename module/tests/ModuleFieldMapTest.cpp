// The bank-slip field map and the service contracts live from the library's attach to its
// detach, not to LibExit: loading builds and registers them, unloading frees and clears
// them, and the next load holds one map and one set of registrations again. Driven through
// the load sequence itself, linked in, so the map and the registries can be seen.

#include <billing/UDeDadosParaJSON.h>
#include <module/ModuleLifecycle.h>
#include <testing/ErpInstallation.h>

#include <soap/Registry.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorva::module {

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

// Each registered interface with its operation count, in registration order.
std::vector<std::string> registeredInterfaces()
{
    std::vector<std::string> interfaces;
    for (const zorva::soap::InterfaceInfo* i : zorva::soap::InvokableRegistry::interfaces())
        interfaces.push_back(std::string(i->name) + " " + std::to_string(i->operationCount));
    return interfaces;
}

const std::vector<std::string> kInterfaces{"ICargas 101",
                                           "INFe 34",
                                           "ICTe 42",
                                           "IMDFe 11",
                                           "SiviraFullWebServiceHttpGet 11",
                                           "SiviraFullWebServiceHttpPost 11",
                                           "SiviraFullWebServiceSoap 27",
                                           "WSTransacional 1",
                                           "IQVDCep 9",
                                           "IQVD 9"};

}  // namespace

TEST(ModuleFieldMap, LoadBuildsItUnloadFreesItAndTheNextLoadHoldsOneMap)
{
    zorva::test::ErpInstallation erp;
    qputenv("ZORVA_INSTALLATION", erp.qtFolder().toUtf8());

    zorva::module::Load();
    EXPECT_EQ(listSizes(), kBuilt);
    zorva::module::Release();
    EXPECT_EQ(listSizes(), kBuilt) << "LibExit leaves the map to the unload";
    zorva::module::Unload();
    EXPECT_EQ(listSizes(), kFreed);

    zorva::module::Load();
    EXPECT_EQ(listSizes(), kBuilt);
    zorva::module::Release();
    zorva::module::Unload();
    zorva::module::Unload();  // a second detach finds nothing to free
    EXPECT_EQ(listSizes(), kFreed);
}

TEST(ModuleContracts, LoadRegistersUnloadClearsAndTheNextLoadHoldsOneSet)
{
    zorva::test::ErpInstallation erp;
    qputenv("ZORVA_INSTALLATION", erp.qtFolder().toUtf8());

    zorva::module::Load();
    EXPECT_EQ(registeredInterfaces(), kInterfaces);
    const std::size_t types = zorva::soap::RemotableTypeRegistry::size();
    zorva::module::Release();
    zorva::module::Unload();
    EXPECT_TRUE(registeredInterfaces().empty());
    EXPECT_EQ(zorva::soap::RemotableTypeRegistry::size(), 0u);

    zorva::module::Load();
    EXPECT_EQ(registeredInterfaces(), kInterfaces);
    EXPECT_EQ(zorva::soap::RemotableTypeRegistry::size(), types);
    zorva::module::Release();
    zorva::module::Unload();
}

}  // namespace zorva::module

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
