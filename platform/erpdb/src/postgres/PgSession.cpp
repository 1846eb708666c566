/*
 * Implements the ERP Session on one PostgreSQL connection, held in a PgSessionCore that the
 * session and every statement it prepares share. open logs in, runs the fixed setup and records
 * the session user. prepare translates Oracle SQL into a PgStatement bound to the same core. The
 * other queries go through setting, which holds the core's busy mutex for a single round trip. The
 * core carries out SET ROLE itself: it checks that the role exists, then checks the password with
 * a separate login attempt.
 */
#include "PgSession.h"

#include "AsciiCase.h"
#include "PgStatement.h"
#include "erp/Routines.h"
#include "sql/PostgresTranslator.h"

namespace zorva::erpdb {
namespace {

// Every session: Oracle's names through their schemas only, dates as the engine reads them,
// lock waits as long as the embedded engine's.
constexpr const char* kSessionSetup = "SET search_path = pg_catalog, public;"
                                      " SET datestyle = 'ISO, DMY'; SET lock_timeout = '5s';"
                                      " SET intervalstyle = 'postgres'; SELECT zorva.inicia_sessao()";

}  // namespace

void PgSessionCore::setRole(const std::string& role, const std::string& password)
{
    // Oracle's upper-case names are PostgreSQL's lower-case ones; a quoted Oracle name with
    // lower-case letters names none of the ERP's roles.
    const std::string name = lowerAscii(role);
    // The case test runs first and short-circuits, so a name such as "Vendas" fails with ORA-01919
    // before any query reaches the server.
    const bool known =
        role == upperAscii(role) &&
        PQntuples(connection.exec("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = $1", {name}).get()) > 0;
    if (!known)
        throw OracleError(1919, "role '" + role + "' does not exist");
    // The ERP's roles may not log in: the server says so only after accepting the password.
    const std::string failure = password.empty() ? "no password" : PgConnection::loginFailure(url, name, password);
    if (!failure.empty() && failure.find("not permitted to log in") == std::string::npos)
        throw OracleError(1979, "missing or invalid password for role '" + role + "'");
    connection.run("SET ROLE " + quotedIdentifier(connection.get(), name));
}

std::unique_ptr<Session> PgSession::open(const std::filesystem::path& folder, const std::string& url,
                                         std::string_view user, std::string_view password)
{
    // The login uses the lower-cased user name. url and folder are kept because setRole later logs
    // in again to the same server.
    auto core =
        std::make_shared<PgSessionCore>(PgConnection::open(url, lowerAscii(std::string(user)), std::string(password)));
    core->url = url;
    core->folder = folder;
    core->connection.run(kSessionSetup);
    PgResult name = core->connection.exec("SELECT upper(session_user::text)");
    core->user = PQgetvalue(name.get(), 0, 0);
    // Uses new rather than make_unique because the constructor is private.
    return std::unique_ptr<Session>(new PgSession(std::move(core)));
}

std::unique_ptr<Statement> PgSession::prepare(std::string_view oracleSql)
{
    // Translation runs under the lock because the column-kind lookup is bound to the same
    // connection.
    const std::lock_guard lock(m_core->busy);
    PgColumnKinds& columnKinds = m_core->columnKinds;
    sql::Translation translation = sql::translateForPostgres(
        oracleSql, isErpRoutine, [&](std::string_view schema, std::string_view table, std::string_view column) {
            return columnKinds(schema, table, column);
        });
    return std::make_unique<PgStatement>(m_core, std::move(translation));
}

std::string PgSession::setting(const char* sql) const
{
    const std::lock_guard lock(m_core->busy);
    PgResult result = m_core->connection.exec(sql);
    // A NULL result reads as the empty string, so currentCompany gives 0.0 and the comparisons
    // below give false.
    return PQgetisnull(result.get(), 0, 0) ? std::string() : PQgetvalue(result.get(), 0, 0);
}

std::string PgSession::user() const
{
    return m_core->user;
}

double PgSession::currentCompany() const
{
    const std::string company = setting("SELECT zorva.pkg_zorva__get_empresa()");
    return company.empty() ? 0.0 : std::stod(company);
}

bool PgSession::roleEnabled(std::string_view role) const
{
    return setting("SELECT upper(current_user::text)") == upperAscii(role);
}

bool PgSession::nlsParametersSet() const
{
    // The second argument makes current_setting return NULL instead of failing when the setting
    // was never made.
    return setting("SELECT current_setting('zorva.nls', true)") == "set";
}

const std::filesystem::path& PgSession::folder() const
{
    return m_core->folder;
}

void PgSession::cancel()
{
    // Takes no lock, unlike every other member here that reaches the connection.
    m_core->connection.cancel();
}

}  // namespace zorva::erpdb
