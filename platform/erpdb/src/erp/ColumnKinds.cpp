#include "ColumnKinds.h"

#include "AsciiCase.h"
#include "Connection.h"
#include "Rights.h"
#include "SessionState.h"

#include <sqlite3.h>

namespace zorva::erpdb {

namespace {

std::string quotedName(std::string_view name)
{
    std::string out = "\"";
    for (const char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

sql::ColumnKind kindOfDeclared(const std::string& declared)
{
    const std::string type = upperAscii(declared);
    if (type.starts_with("NUMBER") || type.starts_with("INTEGER") || type.starts_with("FLOAT"))
        return sql::ColumnKind::Number;
    if (type.starts_with("DATE"))
        return sql::ColumnKind::Date;
    if (type.starts_with("VARCHAR") || type.starts_with("CHAR") || type.starts_with("NVARCHAR") ||
        type.starts_with("CLOB"))
        return sql::ColumnKind::Text;
    return sql::ColumnKind::Unknown;
}

}  // namespace

sql::ColumnKind ColumnKinds::operator()(std::string_view schema, std::string_view table, std::string_view column)
{
    const Columns& columns = columnsOf(schema, table);
    const auto found = columns.find(column);
    return found == columns.end() ? sql::ColumnKind::Unknown : found->second;
}

const ColumnKinds::Columns& ColumnKinds::columnsOf(std::string_view schema, std::string_view table)
{
    const std::string key = std::string(schema) + "." + std::string(table);
    if (const auto known = m_tables.find(key); known != m_tables.end())
        return known->second;
    Columns& columns = m_tables[key];
    // The database's own look at its catalogue, whatever the user may see: what the user
    // may not read fails when the statement runs.
    const OwnerRights ownerRights(m_state);
    const std::string pragma = "PRAGMA " + (schema.empty() ? std::string() : quotedName(schema) + ".") + "table_info(" +
                               quotedName(table) + ")";
    try {
        StatementHandle query(m_state.db, pragma);
        while (query.step()) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 1));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 2));
            if (name)
                columns[upperAscii(name)] = kindOfDeclared(type ? type : "");
        }
    } catch (const OracleError&) {
        columns.clear();  // no such schema: nothing known
    }
    return columns;
}

}  // namespace zorva::erpdb
