#pragma once

#include "Dialect.h"
#include "OracleTranslator.h"
#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Resolves what the names of a statement stand for: the pseudo-columns SYSDATE and USER
// become ORA_SYSDATE() and ORA_USER(); a stored routine, called with or without
// arguments, becomes its SQLite function ("ZORVA.PKG_ZORVA.GET_EMPRESA" ->
// ZORVA__PKG_ZORVA__GET_EMPRESA()); tables that live elsewhere here are redirected
// (the session-private ZORVA.ZORVA_SESSION lives in TEMP); DATE '...' literals become day
// numbers; MINUS becomes EXCEPT. A call of an unknown function is ORA-00904, one of a
// known Oracle function this database cannot run ORA-03001.
// For PostgreSQL a routine becomes one word holding its function's schema and name
// ("ZORVA.PKG_ZORVA__GET_EMPRESA"), a DATE literal ORA_TO_DATE('yyyy-mm-dd', 'YYYY-MM-DD'),
// and no table is redirected (the server keeps session-private rows itself).
void resolveNames(NodeList& nodes, const RoutineLookup& isRoutine, Dialect dialect = Dialect::Sqlite);

}  // namespace zorva::erpdb::sql
