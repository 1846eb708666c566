#pragma once

#include "SqlTreeBuilder.h"
#include "StatementTranslator.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorva::erpdb::sql {

// Translates a PL/SQL anonymous block "BEGIN ...; ...; END;" whose statements are
// procedure calls and DML: one SQLite statement each, "SELECT routine(args)" for a call;
// a NULL statement gives none. Throws OracleError ORA-06550 (with the PLS error, line and
// column) for an unknown procedure or a malformed block, ORA-03001 for other PL/SQL.
std::vector<std::string> translateBlock(const SqlTree& tree, std::string_view oracleSql, const Catalog& catalog);

}  // namespace zorva::erpdb::sql
