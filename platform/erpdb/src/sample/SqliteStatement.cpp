/*
 * Wraps a prepared SQLite statement and a write transaction, and reports each failure as an error
 * built by oracleErrorFromSqlite from the connection and the SQL text. A statement is prepared
 * once and bound by parameter index. It is then stepped with run when it returns no rows or with
 * next when it is a query, and both reset it when they finish or fail so it can be bound and run
 * again. SqliteTransaction begins at construction and rolls back in its destructor unless commit
 * succeeded.
 */
#include "sample/SqliteStatement.h"

#include "erp/SqliteErrors.h"

#include <sqlite3.h>

namespace zorva::erpdb::sample {
namespace {

void execute(sqlite3* db, const char* sql)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw oracleErrorFromSqlite(db, rc, sql);
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : m_db(db), m_sql(sql)
{
    // A failed prepare throws from the constructor, so the destructor does not run for that
    // object.
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &m_statement, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::fail(int rc)
{
    throw oracleErrorFromSqlite(m_db, rc, m_sql);
}

void SqliteStatement::bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(m_statement, index, value);
}
void SqliteStatement::bind(int index, double value)
{
    sqlite3_bind_double(m_statement, index, value);
}
void SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
}

void SqliteStatement::bind(int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may change or be destroyed once
    // bind returns.
    sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bind(int index, const std::vector<std::uint8_t>& blob)
{
    // An empty vector binds NULL rather than a zero-length blob, which matches an empty logo
    // meaning no logo.
    if (blob.empty())
        bindNull(index);
    else
        sqlite3_bind_blob(m_statement, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::run()
{
    const int rc = sqlite3_step(m_statement);
    // SQLITE_ROW counts as success, so a query run this way simply drops its rows.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        // The error is taken before the reset, which would clear it.
        const OracleError error = oracleErrorFromSqlite(m_db, rc, m_sql);
        sqlite3_reset(m_statement);
        throw error;
    }
    sqlite3_reset(m_statement);
}

bool SqliteStatement::next()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        const OracleError error = oracleErrorFromSqlite(m_db, rc, m_sql);
        sqlite3_reset(m_statement);
        throw error;
    }
    sqlite3_reset(m_statement);
    return false;
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}
double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}
bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::string SqliteStatement::text(int column) const
{
    // Reading the column as a blob keeps any zero bytes inside the text. A NULL column gives a
    // null pointer and so an empty string.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                : std::string();
}

SqliteTransaction::SqliteTransaction(sqlite3* db) : m_db(db)
{
    // BEGIN IMMEDIATE takes the write lock at once, so a competing writer makes the constructor
    // throw before any row is written.
    execute(m_db, "BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    if (m_open)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    execute(m_db, "COMMIT");
    // m_open is cleared only after COMMIT succeeds; if COMMIT throws, the destructor still issues
    // ROLLBACK.
    m_open = false;
}

}  // namespace zorva::erpdb::sample
