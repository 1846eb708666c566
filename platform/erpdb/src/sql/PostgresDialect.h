#pragma once

#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Throws OracleError for PostgreSQL's own syntax and catalogue, which the server would
// otherwise run with its own meaning, with the error Oracle gives for the same text
// (the lexer already refuses "::" casts, "$1" parameters, "[...]" and PostgreSQL's
// operators as ORA-00911): ORA-00942 for PostgreSQL's catalogue (PUBLIC, PG_CATALOG,
// INFORMATION_SCHEMA and PG_TOAST as schemas, unqualified PG_... tables); ORA-00920 for
// ILIKE and SIMILAR TO; ORA-00904 for names PostgreSQL reads as values (TRUE, FALSE,
// CURRENT_USER, SESSION_USER, CURRENT_ROLE, CURRENT_SCHEMA, CURRENT_CATALOG, LOCALTIME);
// ORA-00933 for typed literals (E'...', TEXT '...'), FILTER (WHERE ...), TABLESAMPLE and
// DELETE ... USING; ORA-00936 for DISTINCT ON; ORA-00903 for FROM ONLY; ORA-03001 for
// LATERAL.
void rejectPostgresDialect(NodeList& nodes);

}  // namespace zorva::erpdb::sql
