#pragma once

namespace zorva::erpdb::sql {

// The engine a statement is printed for. The front end (lexer, tree, refusals, names,
// outer joins, ROWNUM, typing) is shared; where the engines differ a pass asks this.
enum class Dialect { Sqlite, Postgres };

}  // namespace zorva::erpdb::sql
