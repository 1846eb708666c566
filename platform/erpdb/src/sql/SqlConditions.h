#pragma once

#include "SqlNode.h"

#include <cstddef>
#include <vector>

namespace zorva::erpdb::sql {

// The conditions that the AND of a WHERE clause [first, last) joins. A condition in
// parentheses that is itself a chain of ANDs is split too; an AND that belongs to BETWEEN
// does not split. A clause with OR at its top level (which binds weaker than AND) is one
// condition.
std::vector<NodeList> splitConjuncts(const NodeList& level, std::size_t first, std::size_t last);

}  // namespace zorva::erpdb::sql
