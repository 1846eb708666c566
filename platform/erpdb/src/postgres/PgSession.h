#pragma once

#include "PgColumnKinds.h"
#include "PgConnection.h"

#include "erpdb/Session.h"

#include <memory>
#include <mutex>

namespace zorva::erpdb {

// What a server session and its statements share; statements keep it alive.
struct PgSessionCore {
    explicit PgSessionCore(PgConnection c) : connection(std::move(c)) {}
    PgConnection connection;
    PgColumnKinds columnKinds{connection};
    std::string url;
    std::string user;  // upper-case, as USER returns it
    std::filesystem::path folder;
    std::mutex busy;  // one statement at a time

    // SET ROLE: the role's password is checked by the server, by a login attempt as the
    // role (which may not log in: the server tells a wrong password from a refused login).
    void setRole(const std::string& role, const std::string& password);
};

// A session on the ERP's PostgreSQL server.
class PgSession final : public Session {
public:
    static std::unique_ptr<Session> open(const std::filesystem::path& folder, const std::string& url,
                                         std::string_view user, std::string_view password);

    std::unique_ptr<Statement> prepare(std::string_view oracleSql) override;
    std::string user() const override;
    double currentCompany() const override;
    bool roleEnabled(std::string_view role) const override;
    bool nlsParametersSet() const override;
    const std::filesystem::path& folder() const override;

    // Asks the server to stop the statement running now; it fails with ORA-01013.
    void cancel();

private:
    explicit PgSession(std::shared_ptr<PgSessionCore> core) : m_core(std::move(core)) {}
    std::string setting(const char* sql) const;
    std::shared_ptr<PgSessionCore> m_core;
};

}  // namespace zorva::erpdb
