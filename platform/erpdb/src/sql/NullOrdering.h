#pragma once

#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Gives every ORDER BY item, also inside OVER (...), Oracle's place for NULLs: last when
// ascending, first when descending (SQLite does the opposite), unless the item says
// NULLS FIRST or NULLS LAST itself.
void applyOracleNullOrdering(NodeList& nodes);

}  // namespace zorva::erpdb::sql
