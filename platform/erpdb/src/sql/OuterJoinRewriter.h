#pragma once

#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Rewrites Oracle's outer joins written with "(+)" in a WHERE clause as LEFT JOINs, query
// block by query block: the FROM list keeps the tables that are not outer-joined, comma
// joined, followed by "LEFT JOIN t ON <every condition that marks t with (+), unmarked>"
// for each outer-joined table or inline view. Conditions that name t without the mark
// stay in WHERE and filter after the join, as in Oracle.
//
// Throws OracleError: ORA-01719 for a mark inside OR, ORA-01468 for marks on two tables in
// one condition, ORA-01416 for tables outer-joined to each other, ORA-25156 for a mark
// next to ANSI joins, ORA-03001 for a mark on an unqualified column and ORA-30563 for a
// mark outside a WHERE clause.
void rewriteOuterJoins(NodeList& nodes);

}  // namespace zorva::erpdb::sql
