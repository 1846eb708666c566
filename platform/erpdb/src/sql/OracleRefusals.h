#pragma once

#include "OracleTranslator.h"
#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Refuses, with Oracle's error, statements Oracle refuses that SQLite would run (or fail
// with a message of its own): a text literal over 4000 bytes (ORA-01704), a number literal
// past what the database holds (ORA-01426), an IN list over 1000 expressions (ORA-01795), DECODE
// with more than 255 arguments (ORA-00939), "*" beside other select items (ORA-00923,
// ORA-00936), AS before a table alias (ORA-00933), a WHERE or HAVING that is no condition
// (ORA-00920), a column neither grouped nor inside a group function in a grouped query
// (ORA-00937 without GROUP BY, ORA-00979 with it) and a select alias used in WHERE
// (ORA-00904). Runs on the statement as written, before any rewrite. Without `columnKind`
// the select aliases in WHERE are not looked for.
void rejectWhatOracleRefuses(const NodeList& nodes, const ColumnKindLookup& columnKind);

}  // namespace zorva::erpdb::sql
