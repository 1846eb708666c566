#pragma once

#include "AsciiCase.h"
#include "erpdb/OracleError.h"
#include "erpdb/Value.h"

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorva::erpdb {

// A result of libpq, freed with its owner.
using PgResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

// One connection to the ERP's server. Errors come back as the OracleError the embedded
// engine gives for the same fault.
class PgConnection {
public:
    // Connects with libpq's URL (or key=value) `url`; `user` and `password` override the
    // URL's when not empty. An empty password leaves it to libpq (PGPASSWORD, PGPASSFILE).
    // Throws ORA-01017 for a refused login, ORA-12541 when the server cannot be reached.
    static PgConnection open(const std::string& url, const std::string& user, const std::string& password);

    // Tries a login without keeping it: "" when the server accepted it, else libpq's message.
    static std::string loginFailure(const std::string& url, const std::string& user, const std::string& password);

    // Runs one statement with text parameters (nullopt: NULL); throws OracleError on failure.
    PgResult exec(const std::string& sql, const std::vector<std::optional<std::string>>& parameters = {});
    // The detail field of the latest failure of exec() or run().
    const std::string& lastErrorDetail() const { return m_lastErrorDetail; }
    // Runs commands that take no parameters and return nothing of interest.
    void run(const std::string& sql);
    // Asks the server to stop the statement running now (from another thread).
    void cancel();

    PGconn* get() const { return m_conn.get(); }

private:
    explicit PgConnection(PGconn* conn);
    [[noreturn]] void fail(const PGresult* result);
    std::shared_ptr<PGconn> m_conn;
    std::shared_ptr<PGcancel> m_cancel;
    std::string m_lastErrorDetail;
};

// The Oracle error for a failed result: SQLSTATE mapped to the code the embedded engine
// gives, the ERP's own ORA-nnnnn text passed through unaltered.
OracleError oracleErrorOf(PGconn* conn, const PGresult* result);

// A date as the server reads a timestamp: "yyyy-mm-dd hh:mi:ss".
std::string timestampText(DateTime date);

// A name as a PostgreSQL identifier, quoted.
std::string quotedIdentifier(PGconn* conn, const std::string& name);

}  // namespace zorva::erpdb
