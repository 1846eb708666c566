#pragma once

#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Throws OracleError for SQLite's own syntax, which would otherwise run with SQLite's
// meaning, with the error Oracle gives for the same text: ORA-00933 for LIMIT, OFFSET,
// ON CONFLICT, INDEXED BY, UPDATE ... FROM, ORDER BY in a DELETE or UPDATE and more than
// one row of VALUES; ORA-00920 for GLOB, REGEXP, MATCH, ISNULL and NOTNULL; ORA-00908 for
// IS [NOT] followed by anything but NULL; ORA-00928 for VALUES outside an INSERT;
// ORA-00926 for DEFAULT VALUES; ORA-00925 for INSERT OR ...; ORA-00971 for UPDATE OR ...;
// ORA-00942 for SQLite's own tables and table-valued functions (sqlite_master,
// sqlite_schema, pragma_..., dbstat).
void rejectSqliteDialect(NodeList& nodes);

} // namespace zorva::erpdb::sql
