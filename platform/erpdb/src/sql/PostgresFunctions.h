#pragma once

#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Writes the calls the shared rewrites leave for the engine (ORA_DIV, ORA_CONCAT,
// ORA_TO_CHAR, ORA_SUBSTR, ORA_SYSDATE, ...) as PostgreSQL with orafce: orafce's function
// where it behaves as Oracle's (qualified with its schema, as the server's search path
// holds only pg_catalog and public), otherwise PostgreSQL's own with the differences
// written out (a text result that is empty is NULL, numbers are cast to numeric, a bind
// variable gets the type the call needs). DECODE's null-safe "IS" becomes IS NOT DISTINCT
// FROM, the scalar GREATEST and LEAST are NULL when an argument is. The PostgreSQL text is
// held in words with lower-case letters, which Oracle's words never have; the printer
// writes them as they are. Throws OracleError ORA-03001 for TO_NUMBER with a format
// (PostgreSQL's reads text that does not match its format) and ORA-30076 for EXTRACT of a
// time field (a DATE has none).
void lowerEngineCalls(NodeList& nodes);

}  // namespace zorva::erpdb::sql
