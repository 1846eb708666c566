#pragma once

#include "OracleTranslator.h"
#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Oracle's implicit conversions where SQLite would compare or compute otherwise. In a
// comparison (=, <>, <, >, <=, >=, BETWEEN, IN with a list) of a number or a date with a
// text, the text is converted: to a number (ORA_NUMBER_OF, ORA-01722 for text that is
// none) or to a date in the session's date format (ORA_TO_DATE, with Oracle's date
// errors). A text operand of + - * becomes a number the same way, and so does a value
// assigned (SET) or inserted (INSERT with a column list and VALUES) to a column of a
// number or a date. Parameters count as
// text, since their values come later: a number or date bound to them passes unchanged.
// What an expression holds is told from its literals, operators and functions, and a
// column's from `columnKind` through the tables of the query block (or UPDATE and DELETE
// target) it belongs to; where that stays unknown nothing changes. Runs on rewritten
// calls (ORA_* names), before divisions and concatenations are rewritten.
void convertImplicitly(NodeList& nodes, const ColumnKindLookup& columnKind);

}  // namespace zorva::erpdb::sql
