#pragma once

#include "erpdb/OracleError.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zorva::erpdb {

// One prepared SQLite statement, finalized when it goes out of scope.
class StatementHandle {
public:
    StatementHandle() = default;
    StatementHandle(sqlite3* db, std::string_view sql);  // throws OracleError
    StatementHandle(StatementHandle&& other) noexcept;
    StatementHandle& operator=(StatementHandle&& other) noexcept;
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;
    ~StatementHandle();

    sqlite3_stmt* get() const { return m_stmt; }
    const std::string& sql() const { return m_sql; }

    // Steps once; true on a row, false when done; throws OracleError on failure.
    bool step();
    // Runs to completion, ignoring rows.
    void run();
    void reset();
    void bindText(int index, std::string_view text);
    void bindDouble(int index, double value);

private:
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_sql;
    std::uint64_t m_work = 0;  // virtual machine steps of the current run, counted in chunks
};

// Makes a run of statements all-or-nothing: rolled back unless release() is reached.
// Nests inside an enclosing savepoint or transaction.
class Savepoint {
public:
    Savepoint(sqlite3* db, std::string name);
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    ~Savepoint();
    void release();

private:
    sqlite3* m_db;
    std::string m_name;
    bool m_open = true;
};

// One SQLite connection. Either a bare file (installation work) or a login connection:
// the folder's system.db as main database with the four schema files attached under
// their schema names, so that "ZORVA_VEN.PEDIDO" resolves as written.
class Connection {
public:
    // Opens (and with `create`, creates) one database file on its own.
    static Connection openFile(const std::filesystem::path& file, bool create);
    // Opens the whole ERP database of a folder; ORA-12154 when the folder holds none.
    static Connection openFolder(const std::filesystem::path& folder);

    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    sqlite3* get() const { return m_db; }
    void exec(std::string_view sql);  // runs one or more statements without parameters

private:
    explicit Connection(sqlite3* db) : m_db(db) {}
    void configure();
    sqlite3* m_db = nullptr;
};

// Stops a statement with ORA-01013 once it has run about `steps` steps of SQLite's
// virtual machine. Every connection has a bound far above the ERP's statements' needs.
void limitStatementWork(sqlite3* db, std::uint64_t steps);

// The files an ERP database folder consists of, main database first.
std::filesystem::path systemDatabaseFile(const std::filesystem::path& folder);
bool folderHoldsDatabase(const std::filesystem::path& folder);
// ORA-12154: what a client is told about a folder that holds no ERP database.
OracleError folderNotFound();

}  // namespace zorva::erpdb
