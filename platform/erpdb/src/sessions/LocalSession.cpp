#include "LocalSession.h"

#include "AsciiCase.h"
#include "LocalStatement.h"
#include "PasswordHash.h"
#include "erp/ColumnChecks.h"
#include "erp/Rights.h"
#include "erp/Routines.h"
#include "erp/Schema.h"
#include "functions/OracleFunctions.h"
#include "sql/OracleTranslator.h"

#include "core/ScopeGuard.h"

#include "erpdb/OracleError.h"

#include <sqlite3.h>

#include <algorithm>

namespace zorva::erpdb {
namespace {

// The user an owner's session reports: the owner of the database's objects.
constexpr const char* kOwnerUser = "SYS";

std::optional<PasswordHash> storedHash(sqlite3* db, const char* sql, const std::string& name)
{
    StatementHandle query(db, sql);
    query.bindText(1, name);
    if (!query.step())
        return std::nullopt;
    const auto text = [&](int column) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), column));
        return std::string(value ? value : "");
    };
    return PasswordHash{text(0), text(1)};
}

}  // namespace

void SessionCore::setRole(const std::string& role, const std::string& password)
{
    // The name as the statement spelled it: a quoted name keeps its case, and "NONE"
    // quoted is a role name like any other, not the keyword.
    const std::string& name = role;
    const OwnerRights ownerRights(state);
    const auto stored =
        storedHash(connection.get(), "SELECT PASSWORD_HASH, SALT FROM main.DBA_ROLES WHERE ROLE = ?1", name);
    if (!stored)
        throw OracleError(1919, "role '" + name + "' does not exist");
    if (!verifyPassword(password, *stored))
        throw OracleError(1979, "missing or invalid password for role '" + name + "'");
    // SET ROLE names the roles to have from now on; the others are disabled.
    state.roles = {name};
}

std::unique_ptr<Session> LocalSession::open(const std::filesystem::path& folder, std::string_view user,
                                            std::string_view password)
{
    Connection connection = Connection::openFolder(folder);
    const std::string name = upperAscii(user);
    const auto stored =
        storedHash(connection.get(), "SELECT PASSWORD_HASH, SALT FROM main.DBA_USERS WHERE USERNAME = ?1", name);
    // An unknown user costs as much time as a wrong password and gets the same answer.
    static const PasswordHash decoy = hashPassword("decoy");
    const bool valid = verifyPassword(password, stored ? *stored : decoy) && stored;
    if (!valid)
        throw OracleError(1017, "invalid username/password; logon denied");
    return std::unique_ptr<Session>(new LocalSession(start(std::move(connection), folder, name, ColumnChecks::On)));
}

std::shared_ptr<SessionCore> LocalSession::start(Connection connection, const std::filesystem::path& folder,
                                                 std::string user, ColumnChecks columnChecks)
{
    for (const std::string& ddl : sessionTablesDdl())
        connection.exec(ddl);
    auto core = std::make_shared<SessionCore>(std::move(connection), ServerClock(folder));
    SessionState& state = core->state;
    state.db = core->connection.get();
    state.folder = folder;
    state.user = std::move(user);
    state.serverClock = [clock = &core->clock] { return clock->now(); };
    sql::registerOracleFunctions(state.db);
    registerSessionFunctions(state.db, &state);
    if (columnChecks == ColumnChecks::On)
        installColumnChecks(state.db);
    enforceRights(state.db, &state);
    return core;
}

void LocalSession::runAsOwner(const std::filesystem::path& folder, const std::function<void(Session&)>& work)
{
    // A bulk load pays for no column checks: the owner's tools give each column its type.
    const std::shared_ptr<SessionCore> owner =
        start(Connection::openFolder(folder), folder, kOwnerUser, ColumnChecks::Off);
    const OwnerRights ownerRights(owner->state);
    // The write lock is taken at once: a transaction that read first could find that
    // another session wrote in between and fail at its first write.
    owner->connection.exec("BEGIN IMMEDIATE");
    core::ScopeGuard rollback(
        [db = owner->connection.get()] { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); });
    LocalSession session(owner);
    work(session);
    owner->connection.exec("COMMIT");
    rollback.dismiss();
}

std::unique_ptr<Statement> LocalSession::prepare(std::string_view oracleSql)
{
    ColumnKinds& columnKinds = m_core->columnKinds;
    sql::Translation translation = sql::translate(
        oracleSql, isErpRoutine, [&](std::string_view schema, std::string_view table, std::string_view column) {
            return columnKinds(schema, table, column);
        });
    return std::make_unique<LocalStatement>(m_core, std::move(translation));
}

std::string LocalSession::user() const
{
    return m_core->state.user;
}

double LocalSession::currentCompany() const
{
    return m_core->state.company.value_or(0.0);
}

bool LocalSession::roleEnabled(std::string_view role) const
{
    return m_core->state.roles.count(upperAscii(role)) > 0;
}

bool LocalSession::nlsParametersSet() const
{
    return m_core->state.nlsParametersSet;
}

const std::filesystem::path& LocalSession::folder() const
{
    return m_core->state.folder;
}

}  // namespace zorva::erpdb
