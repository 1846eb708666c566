#pragma once

namespace zorva::erpdb::pg {

// sql/routines.sql, built into the library so that the server's routines always match the
// client that calls them (no installed file to find or to mismatch).
extern const char* const kRoutinesSql;

}  // namespace zorva::erpdb::pg
