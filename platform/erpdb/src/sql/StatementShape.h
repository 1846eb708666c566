#pragma once

#include "SqlNode.h"

namespace zorva::erpdb::sql {

// Oracle statement forms that SQLite writes differently.
// INSERT/UPDATE/DELETE: "DELETE t" gets its FROM; a target alias gets the AS that SQLite
// requires; an INSERT column list is marked as such (it is not a call).
void shapeDml(NodeList& nodes);
// A query in parentheses is unwrapped; a parenthesised member of UNION, INTERSECT or MINUS
// becomes "SELECT * FROM (member)", since SQLite takes no parentheses there.
void shapeQuery(NodeList& nodes);
// Oracle has no empty text: '' is NULL.
void emptyTextToNull(NodeList& nodes);

}  // namespace zorva::erpdb::sql
