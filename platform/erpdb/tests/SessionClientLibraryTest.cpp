// Built against the shared client library, as the host and the module use it: every
// call here must be exported from it.
#include <testing/ErpInstallation.h>

#include "erpdb/ClientLibrary.h"

namespace zorva::erpdb::testing {

using namespace zorva::test;
namespace {

TEST(SessionClientLibraryTest, ASessionWorksThroughTheSharedLibrary)
{
    EXPECT_EQ(clientLibraryDescription().rfind("zorva-erpdb (SQLite 3.", 0), 0u);
    const auto session = ErpInstallation::shared().login();
    const auto query = session->prepare("SELECT ZORVA.PKG_ZORVA.GET_EMPRESA EMPRESA FROM DUAL");
    query->execute();
    ASSERT_TRUE(query->next());
    EXPECT_EQ(query->value(0).asInteger(), 1);
}

}  // namespace
}  // namespace zorva::erpdb::testing
