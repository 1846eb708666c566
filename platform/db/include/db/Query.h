#pragma once

#include "db/DataSet.h"
#include "db/ParamList.h"
#include "db/SqlLines.h"

#include <QString>

#include <memory>

namespace zorva::erpdb {
class Statement;
}

namespace zorva::db {

class Database;

// A statement in Oracle SQL with named parameters, run on the database registered under
// DatabaseName. Open runs a query and reads its rows as the cursor needs them (opened
// ForwardOnly, the engine streams them too: see erpdb::Statement::setStreaming); ExecSQL runs
// anything else (DML, PL/SQL blocks, SET ROLE). Errors of the database reach the caller
// unchanged, as erpdb::OracleError.
class Query : public DataSet {
public:
    Query();
    explicit Query(const QString& databaseName);
    ~Query() override;

    const QString& DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString& name);  // closes the query

    // Any change of the text closes the query and reads its parameters again; parameters
    // whose names remain keep their values.
    SqlLines& SQL() { return m_sql; }
    const SqlLines& SQL() const { return m_sql; }
    QString Text() const { return m_sql.Text(); }

    ParamList& Params() { return m_params; }
    const ParamList& Params() const { return m_params; }
    int ParamCount() const { return m_params.Count(); }
    Param& ParamByName(const QString& name) { return m_params.ParamByName(name); }

    // Runs a statement that returns no rows; the query must be closed.
    void ExecSQL();
    // Rows changed by the last ExecSQL (-1 before the first).
    long long RowsAffected() const { return m_rowsAffected; }

    // The database the query runs on while it is open; null while closed.
    db::Database* Database() const { return m_database; }

protected:
    std::vector<Column> openCursor() override;
    bool fetchRowInto(RowStore& rows) override;
    void closeCursor() noexcept override;

private:
    void sqlChanged();
    void checkReady() const;
    std::unique_ptr<erpdb::Statement> prepare(db::Database& database);

    QString m_databaseName;
    SqlLines m_sql;
    ParamList m_params;
    std::vector<FieldType> m_columnTypes;
    std::unique_ptr<erpdb::Statement> m_statement;
    db::Database* m_database = nullptr;
    long long m_rowsAffected = -1;
};

}  // namespace zorva::db
