#pragma once

#include "SqlNode.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zorva::erpdb::sql {

// Finds where operands and arithmetic expressions end on one level of a statement,
// following Oracle's precedence: signs bind tightest, then * and /, then + - and ||.
// Each function returns the index just past what starts at `i`, or `i` when nothing of
// that sort starts there.
namespace scan {

// A dotted name "A.B.C" (parts may be quoted; with `allowStar`, "T.*").
std::size_t dottedNameEnd(const NodeList& nodes, std::size_t i, bool allowStar = false);
// A literal, parameter, NULL, (group), CASE group, or a name with its optional call
// arguments, "(+)" mark and OVER (...); with `allowStar`, a lone "*" or "T.*".
std::size_t primaryEnd(const NodeList& nodes, std::size_t i, bool allowStar = false);
// Signs, then a primary.
std::size_t unaryEnd(const NodeList& nodes, std::size_t i);
// Unary operands joined by * and /.
std::size_t termEnd(const NodeList& nodes, std::size_t i);
// Terms joined by +, - and ||.
std::size_t expressionEnd(const NodeList& nodes, std::size_t i, bool allowStar = false);

// The parts of a dotted name [first, last): "A", "B", "C" (quoted parts as written).
std::vector<std::string> nameParts(const NodeList& nodes, std::size_t first, std::size_t last);
// The same name as one text: "A.B.C".
std::string joinedName(const NodeList& nodes, std::size_t first, std::size_t last);

}  // namespace scan

}  // namespace zorva::erpdb::sql
