#pragma once

#include "SqlNode.h"

namespace zorva::erpdb::sql {

// A subquery that stands for one value (in the select list, a comparison, arithmetic, a
// call's arguments, SET, CASE) fails in Oracle when it returns more than one row
// (ORA-01427); SQLite takes the first row. Such a subquery of one named column becomes
// "(SELECT ORA_SINGLE_ROW("name") FROM (subquery))", whose aggregate fails on a second
// row. Left as it is: a lone aggregate without GROUP BY (always one row), subqueries of
// IN, EXISTS, ANY, ALL and SOME, FROM clauses and set operations. Runs on named columns.
void checkScalarSubqueries(NodeList& nodes);

}  // namespace zorva::erpdb::sql
