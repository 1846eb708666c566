#pragma once

#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Throws OracleError with Oracle's code for malformed text that SQLite would report
// with a vaguer error, or read differently: ORA-00936 (missing expression) for an empty
// select list, WHERE, HAVING, GROUP BY or ORDER BY, a comma or an operator without an
// operand; ORA-00903 for an empty FROM clause; ORA-00923 for a query block without FROM
// (with `queryBlocksNeedFrom`: every statement but the SELECT a procedure call becomes).
void rejectMalformed(NodeList& nodes, bool queryBlocksNeedFrom);

} // namespace zorva::erpdb::sql
