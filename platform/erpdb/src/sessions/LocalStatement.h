#pragma once

#include "erp/Connection.h"
#include "sql/OracleTranslator.h"

#include "erpdb/Statement.h"

#include <map>
#include <memory>
#include <vector>

namespace zorva::erpdb {

struct SessionCore;

// An Oracle statement translated and prepared on a session's connection.
class LocalStatement final : public Statement {
public:
    LocalStatement(std::shared_ptr<SessionCore> core, sql::Translation translation);

    const std::vector<std::string>& parameterNames() const override;
    void bind(std::string_view name, const Value& value) override;
    void clearBindings() override;

    void execute() override;
    bool isQuery() const override;
    bool next() override;

    int columnCount() const override;
    std::string columnName(int column) const override;
    ColumnType columnType(int column) const override;
    const Value& value(int column) const override;

    long long rowsAffected() const override;

private:
    void bindAll(StatementHandle& handle);
    void runQuery();
    void runDml();
    void runBlock();
    void learnColumnTypes(bool onFirstRow);
    Value currentValue(int column) const;
    void checkColumn(int column) const;

    std::shared_ptr<SessionCore> m_core;
    sql::Translation m_translation;
    std::vector<StatementHandle> m_handles;
    std::map<std::string, Value> m_values;  // by upper-case parameter name
    std::vector<ColumnType> m_columnTypes;
    std::vector<Value> m_rows;  // a query's result, read whole by execute(): row after row
    std::size_t m_rowCount = 0;
    std::size_t m_nextRow = 0;  // the row next() moves to
    long long m_rowsAffected = 0;
};

}  // namespace zorva::erpdb
