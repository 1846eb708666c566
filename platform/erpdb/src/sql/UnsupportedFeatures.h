#pragma once

#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Throws OracleError ORA-03001 "unimplemented feature: <construct>" for Oracle constructs
// that this database cannot run with Oracle's results: hierarchical queries, PIVOT, MODEL,
// ROWNUM, sequences, FOR UPDATE, RETURNING, row limiting, PL/SQL assignment, and the
// date-time values whose SQLite namesakes mean something else (CURRENT_DATE, ...).
void rejectUnsupported(const NodeList& nodes);

}  // namespace zorva::erpdb::sql
