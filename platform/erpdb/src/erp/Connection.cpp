#include "Connection.h"

#include "Schema.h"
#include "SqliteErrors.h"
#include "functions/FunctionCall.h"

#include <sqlite3.h>

#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zorva::erpdb {
namespace {

// How long a statement waits for another session's write lock before it fails with
// ORA-00054, in milliseconds.
constexpr int kBusyTimeoutMs = 5000;

// No statement may run away: after this many steps of SQLite's virtual machine it is
// stopped with ORA-01013, as if its user had cancelled it. The forecast over 100 000
// order items takes about 34 million steps; a runaway (a cross join of large tables)
// reaches the bound within seconds (about 6 for a count over a cross join).
constexpr std::uint64_t kMaxStatementWork = 1'000'000'000;
constexpr int kWorkChunk = 10'000;  // steps between two looks at the count
// Work inside the library's functions counts too, a step for every so many bytes they
// read or write: a statement whose work is all in one call per row cannot escape the bound.
constexpr std::uint64_t kFunctionBytesPerStep = 16;

// The most memory SQLite may hold for all the process's connections (its page caches,
// sorters, temporary tables in memory and values): past it the statement asking for more
// fails with ORA-04030 instead of exhausting the machine. SQLite bounds its heap per
// process only, never per connection; this is far above what a session needs.
constexpr std::int64_t kMaxSqliteHeap = 512'000'000;

// The count of the statement running on this thread. A statement can run others inside
// it (a routine's queries), so each step saves and restores the outer one's count.
thread_local std::uint64_t* t_runningWork = nullptr;

int stopRunawayStatement(void* maxWork)
{
    const std::uint64_t functionWork = sql::takeFunctionWork() / kFunctionBytesPerStep;
    if (!t_runningWork)
        return 0;  // the connection's own statements (savepoints, settings)
    *t_runningWork += kWorkChunk + functionWork;
    return *t_runningWork > reinterpret_cast<std::uintptr_t>(maxWork) ? 1 : 0;
}

// A new database file readable and writable by its owner alone, whatever the umask;
// SQLite gives its journal, WAL and shared-memory files the database file's mode. An
// existing file is left as it is.
void createPrivateFile(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return;  // there already, or SQLite reports why it cannot be created
    const bool privateMode = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    if (!privateMode) {
        std::filesystem::remove(file);
        throw OracleError(1119, "error in creating database file '" + file.string() + "': cannot restrict its mode");
    }
}

}  // namespace

StatementHandle::StatementHandle(sqlite3* db, std::string_view sql) : m_sql(sql)
{
    // SQLite stops reading at a NUL byte: the rest would escape the one-statement check below.
    if (sql.find('\0') != std::string_view::npos)
        throw OracleError(911, "invalid character");
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        OracleError error = oracleErrorFromSqlite(db, rc, sql);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw error;
    }
    if (!m_stmt)
        throw OracleError(900, "invalid SQL statement");
    // One text, one statement: anything after it but blanks and comments is refused, never run.
    sqlite3_stmt* extra = nullptr;
    const int tailLength = static_cast<int>(sql.data() + sql.size() - tail);
    const int tailRc = tailLength > 0 ? sqlite3_prepare_v2(db, tail, tailLength, &extra, nullptr) : SQLITE_OK;
    sqlite3_finalize(extra);
    if (tailRc != SQLITE_OK || extra) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw OracleError(933, "SQL command not properly ended");
    }
}

StatementHandle::StatementHandle(StatementHandle&& other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr)), m_sql(std::move(other.m_sql))
{}

StatementHandle& StatementHandle::operator=(StatementHandle&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_sql = std::move(other.m_sql);
    }
    return *this;
}

StatementHandle::~StatementHandle()
{
    sqlite3_finalize(m_stmt);
}

bool StatementHandle::step()
{
    if (!sqlite3_stmt_busy(m_stmt))
        m_work = 0;  // a new run
    std::uint64_t* const outer = std::exchange(t_runningWork, &m_work);
    const int rc = sqlite3_step(m_stmt);
    t_runningWork = outer;
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Reset to get the precise error and to release the statement's locks.
    sqlite3* db = sqlite3_db_handle(m_stmt);
    OracleError error = oracleErrorFromSqlite(db, rc, m_sql);
    sqlite3_reset(m_stmt);
    throw error;
}

void StatementHandle::run()
{
    while (step()) {
    }
}

void StatementHandle::reset()
{
    sqlite3_reset(m_stmt);
}

void StatementHandle::bindText(int index, std::string_view text)
{
    sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void StatementHandle::bindDouble(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
}

Savepoint::Savepoint(sqlite3* db, std::string name) : m_db(db), m_name(std::move(name))
{
    const std::string sql = "SAVEPOINT " + m_name;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw oracleErrorFromSqlite(m_db, rc, sql);
}

Savepoint::~Savepoint()
{
    // Some failures (a full disk, an I/O error) end the whole transaction by themselves;
    // then there is nothing left to roll back.
    if (m_open && !sqlite3_get_autocommit(m_db)) {
        const std::string sql = "ROLLBACK TO " + m_name + "; RELEASE " + m_name;
        sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    }
}

void Savepoint::release()
{
    const std::string sql = "RELEASE " + m_name;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw oracleErrorFromSqlite(m_db, rc, sql);
    m_open = false;
}

Connection Connection::openFile(const std::filesystem::path& file, bool create)
{
    if (create)
        createPrivateFile(file);
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    Connection connection(db);  // closes the handle also when opening failed
    if (rc != SQLITE_OK)
        throw create ? oracleErrorFromSqlite(db, rc) : folderNotFound();
    connection.configure();
    return connection;
}

Connection Connection::openFolder(const std::filesystem::path& folder)
{
    // Check every file first: ATTACH would quietly create a missing one.
    if (!folderHoldsDatabase(folder))
        throw folderNotFound();
    Connection connection = openFile(systemDatabaseFile(folder), false);
    for (const auto& schema : erpSchemas()) {
        if (schema.name == "SYSTEM")
            continue;
        // The schema name is ours; the path is bound, so no folder name can change the statement.
        StatementHandle attach(connection.get(), "ATTACH DATABASE ?1 AS " + schema.name);
        attach.bindText(1, (folder / schema.fileName).string());
        attach.run();
        connection.exec("PRAGMA " + schema.name + ".journal_mode = WAL");
        connection.exec("PRAGMA " + schema.name + ".synchronous = NORMAL");
    }
    return connection;
}

void Connection::configure()
{
    sqlite3_hard_heap_limit64(kMaxSqliteHeap);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    limitStatementWork(m_db, kMaxStatementWork);
    // Bounds on what one statement may ask of SQLite, far above what the ERP's statements
    // need (the translator refuses deeper nesting itself): the text, its expressions'
    // depth, the branches of a compound query (as many as SQLite takes at all), its
    // program, and a single value.
    sqlite3_limit(m_db, SQLITE_LIMIT_SQL_LENGTH, 1'000'000);
    sqlite3_limit(m_db, SQLITE_LIMIT_EXPR_DEPTH, 1000);
    sqlite3_limit(m_db, SQLITE_LIMIT_COMPOUND_SELECT, 500);
    sqlite3_limit(m_db, SQLITE_LIMIT_VDBE_OP, 1'000'000);
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, 64'000'000);
    sqlite3_limit(m_db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 4000);
    // A double-quoted name is always a name, never a string, as in Oracle.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // No statement may write the schema itself or corrupt a file (writable_schema and the like).
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = NORMAL");
    exec("PRAGMA foreign_keys = ON");
    exec("PRAGMA case_sensitive_like = ON");  // Oracle's LIKE tells upper from lower case
    exec("PRAGMA temp_store = MEMORY");
}

Connection::Connection(Connection&& other) noexcept : m_db(std::exchange(other.m_db, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        sqlite3_close_v2(m_db);
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

Connection::~Connection()
{
    sqlite3_close_v2(m_db);
}

void Connection::exec(std::string_view sql)
{
    const std::string text(sql);
    const int rc = sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw oracleErrorFromSqlite(m_db, rc, sql);
}

void limitStatementWork(sqlite3* db, std::uint64_t steps)
{
    sqlite3_progress_handler(db, kWorkChunk, stopRunawayStatement,
                             reinterpret_cast<void*>(static_cast<std::uintptr_t>(steps)));
}

std::filesystem::path systemDatabaseFile(const std::filesystem::path& folder)
{
    for (const auto& schema : erpSchemas())
        if (schema.name == "SYSTEM")
            return folder / schema.fileName;
    return folder / "system.db";
}

OracleError folderNotFound()
{
    return OracleError(12154, "TNS:could not resolve the connect identifier specified");
}

bool folderHoldsDatabase(const std::filesystem::path& folder)
{
    std::error_code ec;
    for (const auto& schema : erpSchemas())
        if (!std::filesystem::is_regular_file(folder / schema.fileName, ec))
            return false;
    return true;
}

}  // namespace zorva::erpdb
