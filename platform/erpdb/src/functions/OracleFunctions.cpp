#include "OracleFunctions.h"

#include "FunctionLibrary.h"

namespace zorva::erpdb::sql {

void registerOracleFunctions(sqlite3* db)
{
    registerNumberFunctions(db);
    registerTextFunctions(db);
    registerDateFunctions(db);
    registerCalendarFunctions(db);
    registerSingleRow(db);
}

}  // namespace zorva::erpdb::sql
