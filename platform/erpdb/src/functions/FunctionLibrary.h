#pragma once

struct sqlite3;

namespace zorva::erpdb::sql {

// The parts of the Oracle function library, each registering its ORA_* functions.
void registerNumberFunctions(sqlite3* db);
void registerTextFunctions(sqlite3* db);
void registerDateFunctions(sqlite3* db);
void registerCalendarFunctions(sqlite3* db);
void registerSingleRow(sqlite3* db);

}  // namespace zorva::erpdb::sql
