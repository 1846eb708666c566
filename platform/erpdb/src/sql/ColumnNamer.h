#pragma once

#include "OracleTranslator.h"
#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Gives every select item the column name Oracle would report, as a quoted alias, so that
// rewriting the expression cannot change it: a written alias upper-cased unless quoted;
// a bare column its column name; SYSDATE and USER their own names; any other expression
// its text upper-cased without blanks outside literals ("nvl(a, 0)" -> "NVL(A,0)").
// Must run before any rewrite, on the statement as written.
void nameSelectColumns(NodeList& nodes, const RoutineLookup& isRoutine);

// The column name Oracle gives to the expression [first, last) of a level.
std::string oracleExpressionName(const NodeList& nodes, std::size_t first, std::size_t last);

}  // namespace zorva::erpdb::sql
