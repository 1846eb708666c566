/*
 * Answers what kind of value a column holds. On the first lookup for a schema and table it reads
 * the name and pg_type category of each live column from the server's catalogue and caches them in
 * this instance. Later lookups on the same table are served from that cache without another query.
 */
#include "PgColumnKinds.h"

#include "AsciiCase.h"

namespace zorva::erpdb {

namespace {

// The server's types of the ERP's columns (created from the embedded engine's NUMBER, DATE,
// VARCHAR2 ...), by pg_type's category.
sql::ColumnKind kindOfCategory(std::string_view category)
{
    // pg_type's category codes are N for numeric, D for date/time and S for string. Any other
    // category, such as boolean, gives Unknown.
    if (category == "N")
        return sql::ColumnKind::Number;
    if (category == "D")
        return sql::ColumnKind::Date;
    if (category == "S")
        return sql::ColumnKind::Text;
    return sql::ColumnKind::Unknown;
}

}  // namespace

sql::ColumnKind PgColumnKinds::operator()(std::string_view schema, std::string_view table, std::string_view column)
{
    const Columns& columns = columnsOf(schema, table);
    const auto found = columns.find(column);
    // Keys are upper-cased from the catalogue, so only an upper-case column name matches; any
    // other name gives Unknown.
    return found == columns.end() ? sql::ColumnKind::Unknown : found->second;
}

const PgColumnKinds::Columns& PgColumnKinds::columnsOf(std::string_view schema, std::string_view table)
{
    const std::string key = std::string(schema) + "." + std::string(table);
    if (const auto known = m_tables.find(key); known != m_tables.end())
        return known->second;
    // The entry is made before the query. A table the catalogue does not know therefore stays
    // cached with no columns, and every later lookup on it returns Unknown. The returned reference
    // stays valid because std::map insertions leave existing elements in place.
    Columns& columns = m_tables[key];
    // An unqualified name is found as the session's search path finds it (pg_catalog, public).
    PgResult result = m_connection.exec(
        "SELECT a.attname, t.typcategory FROM pg_catalog.pg_attribute a"
        " JOIN pg_catalog.pg_class c ON c.oid = a.attrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
        " JOIN pg_catalog.pg_type t ON t.oid = a.atttypid"
        " WHERE c.relname = $2 AND a.attnum > 0 AND NOT a.attisdropped"
        " AND n.nspname = coalesce($1, 'public')",
        {schema.empty() ? std::nullopt : std::optional<std::string>(lowerAscii(std::string(schema))),
         lowerAscii(std::string(table))});
    for (int row = 0; row < PQntuples(result.get()); ++row)
        columns[upperAscii(PQgetvalue(result.get(), row, 0))] = kindOfCategory(PQgetvalue(result.get(), row, 1));
    return columns;
}

}  // namespace zorva::erpdb
