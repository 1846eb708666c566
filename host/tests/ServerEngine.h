#pragma once

// The host's test programs on either engine: under ZORVA_TEST_ENGINE=server (CTest's
// *_server runs) the sample database they build is copied to a site on the test server
// and the programs under test get that site instead.

#include <testing/ServerSite.h>

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace zorva::host {

// On the server engine without a test server every test of the program is skipped.
class ServerEngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (zorva::test::testEngineIsServer() && zorva::test::testServerUrl().empty())
            GTEST_SKIP() << "no test server: run under scripts/pg-cluster.sh run, or set ZORVA_TEST_SERVER";
    }
};

inline ::testing::Environment* const kServerEngineEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServerEngineEnvironment);

// The folder the programs get: `embedded` itself, or on the server engine a site holding its
// rows (kept alive by `server`).
inline QString siteOnTestEngine(const QString& embedded, std::unique_ptr<zorva::test::ServerSite>& server)
{
    if (!zorva::test::testEngineIsServer())
        return embedded;
    server = std::make_unique<zorva::test::ServerSite>(embedded.toStdString());
    return QString::fromStdString(server->site().string());
}

}  // namespace zorva::host
