#pragma once

// An ERP site on the test PostgreSQL server: the server that ZORVA_TEST_SERVER names
// (libpq's URL of an administrator's login to the database "postgres", as
// scripts/pg-cluster.sh gives it). Header-only like the rest of the database support; a
// test that includes it links libpq (the server engine's library brings it).

#include "testing/TempFolder.h"

#include <erpdb/Installation.h>

#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorva::test {

// The administrator's URL of the test server; empty when there is none.
inline std::string testServerUrl()
{
    const char* url = std::getenv("ZORVA_TEST_SERVER");
    return url ? url : "";
}

// Whether the test runs on the server engine: ZORVA_TEST_ENGINE=server runs a test program
// written for the embedded engine on the test server (CTest registers such runs).
inline bool testEngineIsServer()
{
    const char* engine = std::getenv("ZORVA_TEST_ENGINE");
    return engine && std::string(engine) == "server";
}

// Runs an administrator's statement (outside the engine under test) and returns the first
// value of its first row, "" when it has none. Parameters are bound, never spliced in.
inline std::string adminQuery(const std::string& url, const std::string& sql,
                              const std::vector<std::string>& parameters = {})
{
    PGconn* conn = PQconnectdb(url.c_str());
    std::vector<const char*> values;
    for (const std::string& p : parameters)
        values.push_back(p.c_str());
    PGresult* result =
        PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    const std::string value = ok && PQntuples(result) > 0 && PQnfields(result) > 0 ? PQgetvalue(result, 0, 0) : "";
    const std::string message = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error(sql + ": " + message);
    return value;
}

// The administrator's URL with another database.
inline std::string onDatabase(std::string url, const std::string& database)
{
    const auto at = url.find("/postgres");
    if (at == std::string::npos)
        throw std::runtime_error("ZORVA_TEST_SERVER must name the database postgres: " + url);
    return url.replace(at + 1, 8, database);
}

// The ERP on a fresh database of the test server and a site folder pointing to it; with
// `rowsFrom`, that embedded database's rows copied in. The ERP's roles belong to the whole
// server, so only one ServerSite exists at a time (the server tests share a CTest
// resource lock), and it removes them with the database.
class ServerSite {
public:
    static constexpr const char* kDatabase = "zorva_server_test";

    explicit ServerSite(const std::filesystem::path& rowsFrom = {}) : m_adminUrl(testServerUrl())
    {
        dropErp();
        adminQuery(m_adminUrl, std::string("CREATE DATABASE ") + kDatabase);
        m_settings = erpdb::Installation::createOnServer(site(), databaseUrl(), rowsFrom);
    }
    ~ServerSite()
    {
        try {
            dropErp();
        } catch (const std::exception&) {
        }
    }
    ServerSite(const ServerSite&) = delete;
    ServerSite& operator=(const ServerSite&) = delete;

    std::filesystem::path site() const { return m_temp.path() / "site"; }
    const erpdb::InstallationSettings& settings() const { return m_settings; }
    // The administrator's URL of the site's database.
    std::string databaseUrl() const { return onDatabase(m_adminUrl, kDatabase); }

    // What the server's administrator does for a new ERP user: a login that may enable the
    // ERP's role, and the right to a company.
    void addUser(const std::string& user, const std::string& password) const
    {
        const std::string role = lower(user);
        adminQuery(databaseUrl(), "CREATE ROLE \"" + role + "\" LOGIN NOINHERIT IN ROLE zorva_user");
        PGconn* conn = PQconnectdb(databaseUrl().c_str());
        char* verifier = PQencryptPasswordConn(conn, password.c_str(), role.c_str(), "scram-sha-256");
        const std::string text = verifier ? verifier : "";
        PQfreemem(verifier);
        PQfinish(conn);
        adminQuery(databaseUrl(), "ALTER ROLE \"" + role + "\" PASSWORD '" + text + "'");
    }
    void grantCompany(const std::string& user, double company) const
    {
        adminQuery(databaseUrl(), "INSERT INTO zorva.usuario_empresa (usuario, codigo_empresa) VALUES (upper($1), $2)",
                   {user, std::to_string(company)});
    }

private:
    static std::string lower(std::string text)
    {
        for (char& c : text)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        return text;
    }
    void dropErp() const
    {
        adminQuery(m_adminUrl, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE)");
        adminQuery(m_adminUrl, "DROP ROLE IF EXISTS zorva_operador, vendedor, zorva_user, zorva_owner");
    }

    std::string m_adminUrl;
    TempFolder m_temp;
    erpdb::InstallationSettings m_settings;
};

}  // namespace zorva::test
