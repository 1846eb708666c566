#pragma once

#include "SqlNode.h"

#include <string>
#include <vector>

namespace zorva::erpdb::sql {

// Writes a rewritten statement as PostgreSQL text: the engine calls lowered
// (PostgresFunctions), the FROM clauses PostgreSQL reads differently fixed (a comma list
// before a LEFT JOIN becomes CROSS JOINs, because PostgreSQL binds JOIN tighter than the
// comma and the ON condition could not see the comma-joined tables; an inline view gets
// a name, which PostgreSQL 15 requires; "op ANY (a, b)" becomes "op ANY (VALUES (a), (b))",
// as PostgreSQL would read one item as an array), then printed:
// - an unquoted name, and a quoted one without lower-case letters, in lower case as the
//   server folds it, quoted where PostgreSQL reserves the word; a quoted name with
//   lower-case letters as written;
// - the column names of the statement's own select list ("AS NAME" given by the column
//   namer) as written, so that the server reports Oracle's names, and an ORDER BY name
//   that means one of them alike; a "*" or "X.*" of that list over an inline view is
//   written out column by column for the same reason;
// - bind variable NAME as $i, i its 1-based place in `parameters`;
// - a nested "/*" inside a block comment broken up, since PostgreSQL nests block comments
//   and Oracle does not.
std::string printPostgres(NodeList nodes, const std::vector<std::string>& parameters);

}  // namespace zorva::erpdb::sql
