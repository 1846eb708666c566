#pragma once

#include "OracleTranslator.h"
#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Oracle's date arithmetic for PostgreSQL, where a timestamp minus a timestamp is an
// interval and a timestamp plus a number does not exist: by the typing pass's types, a
// date minus a date becomes ORA_DAYS_BETWEEN(a, b) (days, with the fraction of the time of
// day), a date plus or minus a number ORA_ADD_DAYS(d, n) or ORA_ADD_DAYS(d, -(n)), a number
// plus a date ORA_ADD_DAYS(d, n). Arithmetic whose operand types are unknown stays as it
// is, so that the server refuses it rather than compute something else. Runs after the
// typing pass, before functions are rewritten.
void rewriteDateArithmetic(NodeList& nodes, const ColumnKindLookup& columnKind);

}  // namespace zorva::erpdb::sql
