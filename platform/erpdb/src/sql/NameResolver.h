#pragma once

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
void resolveNames(NodeList& nodes, const RoutineLookup& isRoutine);

}  // namespace zorva::erpdb::sql
