#pragma once

#include "ServerClock.h"
#include "erp/ColumnKinds.h"
#include "erp/Connection.h"
#include "erp/SessionState.h"

#include "erpdb/Session.h"

#include <functional>
#include <memory>

namespace zorva::erpdb {

// What a session and its statements share; statements keep it alive, so a statement
// that outlives its session fails cleanly instead of touching freed memory.
struct SessionCore {
    SessionCore(Connection c, ServerClock k) : connection(std::move(c)), clock(std::move(k)) {}
    Connection connection;
    ServerClock clock;
    SessionState state;
    ColumnKinds columnKinds{state};

    // Enables a role after checking its password (SET ROLE).
    void setRole(const std::string& role, const std::string& password);
};

// A session on the SQLite files of one folder.
class LocalSession final : public Session {
public:
    static std::unique_ptr<Session> open(const std::filesystem::path& folder, std::string_view user,
                                         std::string_view password);
    // Installation::runAsOwner: `work` on an owner's session in one transaction.
    static void runAsOwner(const std::filesystem::path& folder, const std::function<void(Session&)>& work);

    std::unique_ptr<Statement> prepare(std::string_view oracleSql) override;
    std::string user() const override;
    double currentCompany() const override;
    bool roleEnabled(std::string_view role) const override;
    bool nlsParametersSet() const override;
    const std::filesystem::path& folder() const override;

private:
    explicit LocalSession(std::shared_ptr<SessionCore> core) : m_core(std::move(core)) {}
    // The session on a connection whose user has been checked.
    enum class ColumnChecks { On, Off };
    static std::shared_ptr<SessionCore> start(Connection connection, const std::filesystem::path& folder,
                                              std::string user, ColumnChecks columnChecks);
    std::shared_ptr<SessionCore> m_core;
};

}  // namespace zorva::erpdb
