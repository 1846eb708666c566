#pragma once

#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Oracle's ROWNUM: rows are numbered as they pass the WHERE conditions, before ORDER BY.
// - In the select list (also of INSERT ... SELECT) it becomes ROW_NUMBER() OVER (), which
//   SQLite numbers in the same order, before sorting.
// - A WHERE condition on it (ROWNUM compared with a value, or BETWEEN two values, joined
//   to the others by AND) keeps the first rows that pass the other conditions: the block's
//   only table or view becomes "(SELECT * FROM source WHERE others LIMIT n) name", where
//   ORA_ROWNUM_LIMIT works out n from Oracle's rule (a row whose number fails the
//   condition is not counted, so "ROWNUM > 1" keeps nothing).
// Anything else with ROWNUM (a condition over a join or with OR, ORDER BY, GROUP BY, DML
// other than INSERT ... SELECT) throws OracleError ORA-03001 naming it. Runs after names
// are resolved and outer joins rewritten.
void rewriteRownum(NodeList& nodes);

}  // namespace zorva::erpdb::sql
