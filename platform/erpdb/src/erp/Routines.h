#pragma once

#include <string_view>

struct sqlite3;

namespace zorva::erpdb {

struct SessionState;

// The ERP's stored routines that this database provides, by qualified upper-case name
// ("ZORVA.PKG_ZORVA.GET_EMPRESA"). Each runs as the SQLite function of the same name
// with the dots replaced by "__".
bool isErpRoutine(std::string_view qualifiedUpperName);
// The SQLite function a routine runs as, by its upper-case name ("ZORVA__PERMISSAO_EMPRESA").
bool isRoutineFunction(std::string_view sqliteName);

// Registers the routines and the session functions ORA_SYSDATE() and ORA_USER() on a
// login connection; they read and change `state`, which must outlive the connection.
void registerSessionFunctions(sqlite3* db, SessionState* state);

}  // namespace zorva::erpdb
