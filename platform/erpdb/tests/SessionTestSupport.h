#pragma once

#include "TempFolder.h"

#include "erpdb/Installation.h"
#include "erpdb/OracleError.h"
#include "erpdb/Session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zorva::erpdb::testing {

// One installed ERP database per test suite (creating one hashes passwords, which takes
// a moment); each test logs in afresh.
class InstalledDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>();
        s_settings = Installation::create(s_folder->path());
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    static const std::filesystem::path& folder() { return s_folder->path(); }
    static const InstallationSettings& settings() { return s_settings; }
    static std::unique_ptr<Session> login()
    {
        return Session::login(folder(), s_settings.user, s_settings.password);
    }

private:
    static inline std::unique_ptr<TempFolder> s_folder;
    static inline InstallationSettings s_settings;
};

// Runs `action` and returns the OracleError it throws; fails the test when it throws none.
template <typename Action>
OracleError oracleErrorOf(Action&& action)
{
    try {
        action();
    } catch (const OracleError& error) {
        return error;
    }
    ADD_FAILURE() << "no OracleError was thrown";
    return OracleError(0, "none");
}

// The single value of a one-row, one-column query.
inline Value scalar(Session& session, const std::string& sql)
{
    const auto statement = session.prepare(sql);
    statement->execute();
    if (!statement->next())
        throw std::runtime_error("no row: " + sql);
    return statement->value(0);
}

} // namespace zorva::erpdb::testing
