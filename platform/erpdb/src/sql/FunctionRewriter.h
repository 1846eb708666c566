#pragma once

#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Rewrites calls of Oracle functions into what SQLite runs: DECODE and NVL2 become CASE
// (a NULL matches a NULL search value, and only the chosen branch is evaluated), NVL
// becomes COALESCE, GREATEST and LEAST the multi-argument MAX and MIN, and the functions
// whose rules differ from SQLite's become the ORA_* functions of the function library,
// choosing the date form of TRUNC, ROUND and TO_CHAR where the argument is a date.
// Throws OracleError ORA-00909 for a wrong number of arguments.
void rewriteFunctions(NodeList& nodes);

}  // namespace zorva::erpdb::sql
