#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zorva::erpdb::sample {

// One prepared SQLite statement for writing and counting sample rows in bulk, below the
// Oracle dialect: bound and stepped again and again. Failures throw OracleError.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1, as in SQLite.
    void bind(int index, std::int64_t value);
    void bind(int index, double value);
    void bind(int index, const std::string& text);
    void bind(int index, const std::vector<std::uint8_t>& blob);  // empty: NULL
    template <typename T>
    void bind(int index, const std::optional<T>& value)
    {
        if (value)
            bind(index, *value);
        else
            bindNull(index);
    }
    void bindNull(int index);

    // Runs a statement that returns no rows, then makes it ready for the next values.
    void run();
    // Binds the values to ?1, ?2, ... in order, then runs.
    template <typename... Values>
    void run(const Values&... values)
    {
        int index = 0;
        (bind(++index, values), ...);
        run();
    }
    // Steps a query; false at its end.
    bool next();
    std::int64_t integer(int column) const;  // columns count from 0
    double real(int column) const;
    std::string text(int column) const;  // also the bytes of a BLOB
    bool isNull(int column) const;

private:
    [[noreturn]] void fail(int rc);

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
    std::string m_sql;
};

// BEGIN IMMEDIATE now, ROLLBACK unless commit() was reached.
class SqliteTransaction {
public:
    explicit SqliteTransaction(sqlite3* db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void commit();

private:
    sqlite3* m_db;
    bool m_open = true;
};

}  // namespace zorva::erpdb::sample
