#pragma once

#include "erp/Connection.h"
#include "sql/OracleTranslator.h"

#include "erpdb/Statement.h"

#include <memory>
#include <optional>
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
    void setStreaming(bool on) override;
    bool isQuery() const override;
    bool next() override;

    int columnCount() const override;
    std::string columnName(int column) const override;
    ColumnType columnType(int column) const override;
    const Value& value(int column) const override;

    long long rowsAffected() const override;

private:
    void bindAll(std::size_t handle);
    void runQuery();
    bool nextStreamed();
    void holdCurrentRow();
    void runDml();
    void runBlock();
    void learnColumnTypes(bool onFirstRow);
    Value currentValue(int column) const;
    void checkColumn(int column) const;

    std::shared_ptr<SessionCore> m_core;
    sql::Translation m_translation;
    std::vector<StatementHandle> m_handles;
    // For each handle, the SQLite index of each parameter (in parameterNames() order), found
    // once: 0 where a statement of a block does not use the parameter.
    std::vector<std::vector<int>> m_parameterIndexes;
    std::vector<std::optional<Value>> m_values;  // in parameterNames() order; none until bound
    std::vector<ColumnType> m_columnTypes;
    std::vector<Value> m_rows;  // a query's result, read whole by execute(): row after row
    std::size_t m_rowCount = 0;
    std::size_t m_nextRow = 0;  // the row next() moves to
    // Streaming: m_rows holds the current row alone (the row m_rowCount - 1).
    bool m_streaming = false;
    bool m_running = false;  // the SQLite statement is mid-run, holding its read snapshot
    bool m_stepped = false;  // it stands on a row next() has not given yet
    long long m_rowsAffected = 0;
};

}  // namespace zorva::erpdb
