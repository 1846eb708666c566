// The module's load and unload steps for the transport contracts: each unit registers once
// behind its guard, clearing empties the registries, and the next load registers afresh.

#include <transport/TransportContracts.h>

#include <soap/Registry.h>

#include <gtest/gtest.h>

namespace {

using namespace zorva;

TEST(TransportContracts, LoadUnloadLoadRegistersAfreshWithoutDuplicates)
{
    contracts::registerTransportContracts();
    const auto interfaces = soap::InvokableRegistry::interfaces();
    const std::size_t types = soap::RemotableTypeRegistry::size();
    ASSERT_FALSE(interfaces.empty());

    contracts::registerTransportContracts();  // start-up entered again: the guards hold
    EXPECT_EQ(soap::InvokableRegistry::interfaces(), interfaces);
    EXPECT_EQ(soap::RemotableTypeRegistry::size(), types);

    contracts::clearTransportContracts();
    EXPECT_TRUE(soap::InvokableRegistry::interfaces().empty());
    EXPECT_EQ(soap::RemotableTypeRegistry::size(), 0u);

    contracts::registerTransportContracts();
    EXPECT_EQ(soap::InvokableRegistry::interfaces(), interfaces);
    EXPECT_EQ(soap::RemotableTypeRegistry::size(), types);
    contracts::clearTransportContracts();
}

TEST(TransportContracts, ATypeSharedByUnitsIsRegisteredOncePerUnit)
{
    contracts::registerTransportContracts();
    const soap::InterfaceInfo* icargas = soap::InvokableRegistry::find("ICargas");
    ASSERT_NE(icargas, nullptr);
    // RetornoOfboolean is declared by all four units, content and element class each.
    const soap::TypeInfo& retorno = *soap::findOperation(*icargas, "FecharCarga")->result.type;
    EXPECT_EQ(soap::RemotableTypeRegistry::find(retorno.ns, "RetornoOfboolean").size(), 8u);
    contracts::clearTransportContracts();
}

}  // namespace
