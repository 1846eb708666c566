#pragma once

#include <string>
#include <vector>

namespace zorva::erpdb {

// The ERP's objects, one SQLite file per schema. "SYSTEM" is the main database of
// every connection: the data dictionary of the stand-in (users, roles) and DUAL.
struct SchemaDefinition {
    std::string name;              // ZORVA, ZORVA_FIS, ZORVA_VEN, ZORVA_MAT or SYSTEM
    std::string fileName;          // inside the database folder
    std::vector<std::string> ddl;  // SQLite statements that create its objects
};

const std::vector<SchemaDefinition>& erpSchemas();

// The session-private tables, each a temporary table of its connection (as Oracle's global
// temporary tables): the handoff table ZORVA.ZORVA_SESSION and the accounting
// inconsistencies ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO, reached as TEMP.<name>.
const std::vector<std::string>& sessionTablesDdl();

}  // namespace zorva::erpdb
