#pragma once

struct sqlite3;

namespace zorva::erpdb {

// Makes the ERP's tables keep their declared types on a login connection, as Oracle's
// columns do: every INSERT and UPDATE (from statements, INSERT ... SELECT, the ERP's
// routines and the views' own triggers alike) is checked row by row before it is stored.
// DATE takes dates (ORA-01841, or the date format's error for text), VARCHAR2(n) at most
// n bytes (ORA-12899), NUMBER numbers (ORA-01722) within Oracle's range (ORA-01426) and
// NUMBER(p,s) at most p digits once rounded to s decimals (ORA-01438). A value Oracle would
// convert is stored converted: a date or number written as text, a number rounded to the
// column's scale.
//
// The checks are temporary triggers of the connection, not part of the schema files: the
// owner's bulk load (Installation::runAsOwner) does not pay for them, and databases
// created before them need no change.
void installColumnChecks(sqlite3* db);

}  // namespace zorva::erpdb
