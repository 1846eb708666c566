#pragma once

#include "erpdb/OracleError.h"

#include <string_view>

struct sqlite3;

namespace zorva::erpdb {

// Turns the last failure of a connection into the error the ERP's database would report.
// `rc` is the (extended) result code of the failed call; `sqlText` is the SQLite statement
// that failed, used to tell a missing parent row from a remaining child row.
OracleError oracleErrorFromSqlite(sqlite3* db, int rc, std::string_view sqlText = {});

// The same for a bare result code and message (no connection at hand).
OracleError oracleErrorFromMessage(int rc, std::string_view message, std::string_view sqlText = {});

}  // namespace zorva::erpdb
