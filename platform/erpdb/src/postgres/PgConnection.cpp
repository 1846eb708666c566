/*
 * Opens, probes and drives libpq connections, and turns their failures into the OracleError the
 * embedded engine would give. connect builds the parameter list that both open and loginFailure
 * use. exec and run send statements and pass any failed result to fail, which records the detail
 * field and throws what oracleErrorOf maps. The connection and its cancel handle are held in
 * shared pointers, so copies of a PgConnection share one session and the last copy closes it.
 */
#include "PgConnection.h"

#include "erpdb/Calendar.h"

#include <cstdio>

namespace zorva::erpdb {

// The cancel handle is taken once here so that cancel() can use it from another thread without
// touching the connection itself.
PgConnection::PgConnection(PGconn* conn) : m_conn(conn, PQfinish), m_cancel(PQgetCancel(conn), PQfreeCancel) {}

namespace {

PGconn* connect(const std::string& url, const std::string& user, const std::string& password)
{
    // The arrays are null-terminated below. With expand_dbname set to 1, libpq reads `url` from
    // dbname as a URL or key=value string, and the user and password keys, which come later,
    // override what it names.
    std::vector<const char*> keys = {"dbname", "application_name", "client_encoding"};
    std::vector<const char*> values = {url.c_str(), "zorva", "UTF8"};
    if (!user.empty()) {
        keys.push_back("user");
        values.push_back(user.c_str());
    }
    if (!password.empty()) {
        keys.push_back("password");
        values.push_back(password.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    // PQconnectdbParams returns null only when it cannot allocate; any other failure comes back as
    // a connection with a bad status.
    if (!conn)
        throw OracleError(4030, "out of process memory when trying to allocate memory (connection)");
    return conn;
}

}  // namespace

std::string PgConnection::loginFailure(const std::string& url, const std::string& user, const std::string& password)
{
    PGconn* conn = connect(url, user, password);
    const std::string message = PQstatus(conn) == CONNECTION_OK ? "" : PQerrorMessage(conn);
    PQfinish(conn);
    return message;
}

PgConnection PgConnection::open(const std::string& url, const std::string& user, const std::string& password)
{
    PGconn* conn = connect(url, user, password);
    if (!conn)
        throw OracleError(4030, "out of process memory when trying to allocate memory (connection)");
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(conn);
        // Anything that points at the login counts as refused: a password asked for or used, a
        // rejected role, or an unknown role or database. Everything else means the server was not
        // reached, and only the first line of libpq's message is kept.
        const bool refused = PQconnectionNeedsPassword(conn) || PQconnectionUsedPassword(conn) ||
                             message.find("authentication failed") != std::string::npos ||
                             message.find("not permitted to log in") != std::string::npos ||
                             message.find("does not exist") != std::string::npos;
        PQfinish(conn);
        if (refused)
            throw OracleError(1017, "invalid username/password; logon denied");
        throw OracleError(12541, "TNS:no listener (" + message.substr(0, message.find('\n')) + ")");
    }
    return PgConnection(conn);
}

PgResult PgConnection::exec(const std::string& sql, const std::vector<std::optional<std::string>>& parameters)
{
    std::vector<const char*> values;
    values.reserve(parameters.size());
    // A null pointer is how libpq receives SQL NULL.
    for (const auto& parameter : parameters)
        values.push_back(parameter ? parameter->c_str() : nullptr);
    // No types, lengths or formats are passed, so every parameter is text whose type the server
    // infers, and the result comes back in text form.
    PgResult result(PQexecParams(m_conn.get(), sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                 nullptr, nullptr, 0),
                    PQclear);
    // A null result means libpq could not allocate one; it is treated as a fatal error and reaches
    // fail with no result.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(result.get());
    return result;
}

void PgConnection::run(const std::string& sql)
{
    // PQexec accepts several commands separated by semicolons and returns the last one's result.
    PgResult result(PQexec(m_conn.get(), sql.c_str()), PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(result.get());
}

void PgConnection::fail(const PGresult* result)
{
    const char* detail = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL) : nullptr;
    // Cleared when the failure carries no detail, so the stored value always belongs to the latest
    // failure.
    m_lastErrorDetail = detail ? detail : "";
    throw oracleErrorOf(m_conn.get(), result);
}

void PgConnection::cancel()
{
    // PQcancel writes any error text here; that text is discarded, as is whether the request was
    // sent.
    char message[256];
    if (m_cancel)
        PQcancel(m_cancel.get(), message, sizeof message);
}

std::string timestampText(DateTime date)
{
    const CivilTime t = toCivil(date);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buffer;
}

std::string quotedIdentifier(PGconn* conn, const std::string& name)
{
    // libpq wraps the name in double quotes and doubles any quotes inside it. It returns null when
    // it cannot, for example on a bad encoding, and its memory must be released with PQfreemem.
    char* quoted = PQescapeIdentifier(conn, name.c_str(), name.size());
    if (!quoted)
        throw OracleError(911, "invalid character");
    std::string text(quoted);
    PQfreemem(quoted);
    return text;
}

}  // namespace zorva::erpdb
