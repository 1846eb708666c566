#pragma once

#include <string_view>

namespace zorva::erpdb::sql {

// Words of Oracle's SQL grammar that never name a column, table or function: they end an
// operand ("FROM", "AND", "DESC") or introduce a clause. Pseudo-columns (SYSDATE, USER)
// and NULL are operands and are not among them.
bool isKeyword(std::string_view upperWord);

}  // namespace zorva::erpdb::sql
