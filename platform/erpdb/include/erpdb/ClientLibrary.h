#pragma once

#include "erpdb/Export.h"

#include <string>

namespace zorva::erpdb {

// Names the client library and the database engine under it, for technical information
// shown to support staff: "zorva-erpdb (SQLite 3.40.1)". Provided by the shared client
// library (target zorva_erpdb) only, not by the internal static copy of its layers.
ERPDB_EXPORT std::string clientLibraryDescription();

}  // namespace zorva::erpdb
