#pragma once

#include "PgConnection.h"

#include "sql/OracleTranslator.h"

#include <map>
#include <string>
#include <string_view>

namespace zorva::erpdb {

// What the columns of the server's tables and views hold, as the translator asks for them
// (sql::ColumnKindLookup), read from the server's catalogue once per table and session:
// without them the translation cannot tell a DATE from a NUMBER where Oracle converts.
class PgColumnKinds {
public:
    explicit PgColumnKinds(PgConnection& connection) : m_connection(connection) {}

    sql::ColumnKind operator()(std::string_view schema, std::string_view table, std::string_view column);

private:
    using Columns = std::map<std::string, sql::ColumnKind, std::less<>>;
    const Columns& columnsOf(std::string_view schema, std::string_view table);

    PgConnection& m_connection;
    std::map<std::string, Columns, std::less<>> m_tables;  // by "SCHEMA.TABLE"
};

}  // namespace zorva::erpdb
