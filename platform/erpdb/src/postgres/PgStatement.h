#pragma once

#include "sql/OracleTranslator.h"

#include "erpdb/Statement.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zorva::erpdb {

struct PgSessionCore;

// An Oracle statement translated for the server. A query's rows are read whole at
// execute(), as the embedded engine does; each statement commits by itself and a PL/SQL
// block runs in one transaction.
class PgStatement final : public Statement {
public:
    PgStatement(std::shared_ptr<PgSessionCore> core, sql::Translation translation);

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
    struct Part {
        std::string sql;                // $n renumbered to the parameters this part uses
        std::vector<std::size_t> uses;  // index into the statement's parameters, per $n
    };
    std::vector<std::optional<std::string>> parametersOf(const Part& part) const;
    void runQuery();
    void runBlock();
    void checkColumn(int column) const;

    std::shared_ptr<PgSessionCore> m_core;
    sql::Translation m_translation;
    std::vector<Part> m_parts;
    std::map<std::string, Value> m_values;  // by upper-case parameter name
    std::vector<std::string> m_columnNames;
    std::vector<ColumnType> m_columnTypes;
    std::vector<std::vector<Value>> m_rows;
    std::size_t m_nextRow = 0;  // the row next() moves to
    long long m_rowsAffected = 0;
};

}  // namespace zorva::erpdb
