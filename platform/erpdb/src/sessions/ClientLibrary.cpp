#include "erpdb/ClientLibrary.h"

#include <sqlite3.h>

namespace zorva::erpdb {

// The engine version is asked at run time: the library may run with a newer SQLite than
// the one it was built with.
std::string clientLibraryDescription()
{
    return std::string("zorva-erpdb (SQLite ") + sqlite3_libversion() + ")";
}

}  // namespace zorva::erpdb
