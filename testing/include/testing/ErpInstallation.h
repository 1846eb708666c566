#pragma once

// ERP databases for tests: an installation in a temporary folder, sessions on it, rows from
// a table literal. Header-only, so that it runs on the ERP database library the test links.

#include "testing/TempFolder.h"

#include <erpdb/Installation.h>
#include <erpdb/OracleError.h>
#include <erpdb/Session.h>
#include <erpdb/Statement.h>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorva::test {

// An empty ERP installation (schemas, the operator and its role) in its own temporary
// folder, removed with it. Creating one hashes passwords, which takes a moment: share one
// per test program (shared()) or per suite where the tests allow.
class ErpInstallation {
public:
    ErpInstallation() : m_settings(erpdb::Installation::create(m_temp.path())) {}

    // One installation for the whole test program, created on first use.
    static ErpInstallation& shared()
    {
        static ErpInstallation installation;
        return installation;
    }

    const std::filesystem::path& folder() const { return m_temp.path(); }
    QString qtFolder() const { return QString::fromStdString(m_temp.path().string()); }
    const erpdb::InstallationSettings& settings() const { return m_settings; }

    // A new session of the operator without any role: the ERP's objects do not exist for it.
    std::unique_ptr<erpdb::Session> loginWithoutRole() const
    {
        return erpdb::Session::login(folder(), m_settings.user, m_settings.password);
    }
    // A new session of the operator with the ERP's role set, as the host's session has it:
    // it reads and writes the ERP's tables.
    std::unique_ptr<erpdb::Session> login() const
    {
        auto session = loginWithoutRole();
        session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + m_settings.rolePassword);
        return session;
    }
    // "SERVER NAME", "USER NAME" and "PASSWORD" lines for a database's own login.
    QStringList loginParams() const
    {
        return {QStringLiteral("SERVER NAME=") + qtFolder(),
                QStringLiteral("USER NAME=") + QString::fromStdString(m_settings.user),
                QStringLiteral("PASSWORD=") + QString::fromStdString(m_settings.password)};
    }

private:
    TempFolder m_temp;
    erpdb::InstallationSettings m_settings;
};

// Inserts rows given as a table literal, each value bound by position:
//     insertRows(session, "ZORVA_VEN.LINHA", {"SEQUENCIAL_LINHA", "DESCRICAO"},
//                {{Value::real(10), Value::text("Bovinos")}, ...});
inline void insertRows(erpdb::Session& session, const std::string& table, const std::vector<std::string>& columns,
                       const std::vector<std::vector<erpdb::Value>>& rows)
{
    std::string names, placeholders;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + columns[i];
        placeholders += (i ? ", :p" : ":p") + std::to_string(i);
    }
    const auto insert = session.prepare("INSERT INTO " + table + " (" + names + ") VALUES (" + placeholders + ")");
    for (const auto& row : rows) {
        if (row.size() != columns.size())
            throw std::invalid_argument("a row of " + table + " has the wrong number of values");
        for (std::size_t i = 0; i < row.size(); ++i)
            insert->bind("p" + std::to_string(i), row[i]);
        insert->execute();
    }
}

// One installation per test suite; each test logs in afresh.
class InstalledDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_installation = std::make_unique<ErpInstallation>(); }
    static void TearDownTestSuite() { s_installation.reset(); }

    static const ErpInstallation& installation() { return *s_installation; }
    static const std::filesystem::path& folder() { return s_installation->folder(); }
    static const erpdb::InstallationSettings& settings() { return s_installation->settings(); }
    static std::unique_ptr<erpdb::Session> login() { return s_installation->login(); }

private:
    static inline std::unique_ptr<ErpInstallation> s_installation;
};

// Runs `action` and returns the OracleError it throws; fails the test when it throws none.
template <typename Action>
erpdb::OracleError oracleErrorOf(Action&& action)
{
    try {
        action();
    } catch (const erpdb::OracleError& error) {
        return error;
    }
    ADD_FAILURE() << "no OracleError was thrown";
    return erpdb::OracleError(0, "none");
}

// The single value of a one-row, one-column query.
inline erpdb::Value scalar(erpdb::Session& session, const std::string& sql)
{
    const auto statement = session.prepare(sql);
    statement->execute();
    if (!statement->next())
        throw std::runtime_error("no row: " + sql);
    return statement->value(0);
}

}  // namespace zorva::test
