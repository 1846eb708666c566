#pragma once

#include "SqlNode.h"

#include <string>

namespace zorva::erpdb::sql {

// Writes nodes back as SQLite text: one blank between tokens (none around dots, before
// commas and between a function's name and its arguments), comments where they stood.
std::string printNodes(const NodeList& nodes);

}  // namespace zorva::erpdb::sql
