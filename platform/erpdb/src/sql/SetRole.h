#pragma once

#include "OracleTranslator.h"

#include <string_view>

namespace zorva::erpdb::sql {

// Reads "SET ROLE role [IDENTIFIED BY password]" into `translation`. The password is
// taken as written (Oracle passwords are case-sensitive); a quoted one without its quotes.
// Errors never quote the password: ORA-00988 for a missing or malformed one.
void parseSetRole(std::string_view oracleSql, Translation& translation);

}  // namespace zorva::erpdb::sql
