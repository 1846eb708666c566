#pragma once

#include "PgConnection.h"

#include <filesystem>

namespace zorva::erpdb::pg {

// Copies every ERP table of the embedded database in `folder` to the server's new ERP in
// the transaction `server` has open; the embedded database's other users become login
// roles without a password (nobody logs in as them until an administrator gives one).
void copyTables(const std::filesystem::path& folder, PgConnection& server);

}  // namespace zorva::erpdb::pg
