#pragma once

#include "sql/OracleTranslator.h"

#include <map>
#include <string>
#include <string_view>

namespace zorva::erpdb {

struct SessionState;

// What the columns of the database's tables and views hold, as the translator asks for
// them (sql::ColumnKindLookup): read from their declared types (NUMBER, DATE, VARCHAR2,
// ...) once per table and session. The schemas never change under a session.
class ColumnKinds {
public:
    explicit ColumnKinds(SessionState& state) : m_state(state) {}

    sql::ColumnKind operator()(std::string_view schema, std::string_view table, std::string_view column);

private:
    using Columns = std::map<std::string, sql::ColumnKind, std::less<>>;
    const Columns& columnsOf(std::string_view schema, std::string_view table);

    SessionState& m_state;
    std::map<std::string, Columns, std::less<>> m_tables;  // by "SCHEMA.TABLE"
};

}  // namespace zorva::erpdb
