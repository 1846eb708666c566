#pragma once

#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Oracle's division on SQLite: "a / b" becomes ORA_DIV(a, b), which is NULL when either
// side is NULL (the divisor is not checked then), raises ORA-01476 for a zero divisor and
// divides as decimals (SQLite divides integers as integers). The dividend is the whole
// chain of * and / to the left, from the first operand of the term with its signs:
// "x * a / b" is ORA_DIV(x * a, b), "a / b / c" is ORA_DIV(ORA_DIV(a, b), c) and
// "a - b / c" is a - ORA_DIV(b, c). The divisor is one operand: a literal, parameter,
// name, call (with its OVER clause), parenthesised expression or CASE, after any signs.
// A slash whose left side is no operand the scanner knows (a column named like a keyword)
// only has its divisor checked, by ORA_NZ().
void rewriteDivisions(NodeList& nodes);

// Oracle's concatenation on SQLite: "a || b" becomes ORA_CONCAT(a, b), which takes NULL
// as empty text and writes numbers as Oracle does. The operands follow Oracle's
// precedence, where || ranks with binary + and - (SQLite's || binds tighter than
// anything), so "a + b || c" is ORA_CONCAT(a + b, c). Dates were already made text by the
// typing pass.
void rewriteConcatenations(NodeList& nodes);

}  // namespace zorva::erpdb::sql
