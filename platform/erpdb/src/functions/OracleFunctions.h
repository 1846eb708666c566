#pragma once

struct sqlite3;

namespace zorva::erpdb::sql {

// Registers on a connection the scalar functions that the translated statements call
// (ORA_DIV, ORA_ROUND, ORA_TRUNC, ORA_TO_CHAR, ORA_SUBSTR, ORA_UPPER, ...).
// SYSDATE and USER depend on the session and are registered by the session itself
// as ORA_SYSDATE() and ORA_USER().
void registerOracleFunctions(sqlite3* db);

}  // namespace zorva::erpdb::sql
