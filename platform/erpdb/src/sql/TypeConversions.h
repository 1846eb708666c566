#pragma once

#include "Dialect.h"
#include "OracleTranslator.h"
#include "SqlNode.h"

#include <string>
#include <vector>

namespace zorva::erpdb::sql {

// The typing pass: types every expression as Oracle does (ExpressionTypes) and writes
// Oracle's implicit conversions where Oracle makes them, and only there, by one rule
// (convertedTo): a date where text is needed becomes ORA_TO_CHAR(d, session format), in
// ||, the text arguments of the character functions, LIKE, TO_CHAR without a format and
// the branches of NVL, DECODE and their kin typed as text; text (or a bind variable)
// compared with or computed as a number becomes ORA_NUMBER_OF (ORA-01722 when it is
// none), compared with a date ORA_TO_DATE in the session's format. Comparisons are
// =, <>, <, >, <=, >=, BETWEEN and IN lists, and the values of SET and of INSERT with a
// column list. TRUNC and ROUND of a date take their date form. Numbers become text at run
// time, by Oracle's rule in the function library. Throws OracleError for what Oracle
// refuses: ORA-00975 (date + date), ORA-00932 (a date multiplied, divided or compared
// with a number), ORA-01790 (set operator branches of different types).
// Runs after names, outer joins and ROWNUM are rewritten, before functions are.
// For PostgreSQL a number where text is needed is written as ORA_NUMBER_TEXT(n) (the
// server's own number text differs from Oracle's), where SQLite's functions convert it.
struct StatementTypes {
    // For a query, the kind of each result column (empty when a "*" covers a stored table).
    std::vector<ColumnKind> columnKinds;
    // Bind variables used where Oracle needs text (see Translation::textParameters).
    std::vector<std::string> textParameters;
};
StatementTypes convertByType(NodeList& nodes, const ColumnKindLookup& columnKind, Dialect dialect = Dialect::Sqlite);

}  // namespace zorva::erpdb::sql
