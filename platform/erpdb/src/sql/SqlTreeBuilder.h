#pragma once

#include "SqlNode.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorva::erpdb::sql {

// Oracle SQL text as a tree of nodes, with the parameters it names.
struct SqlTree {
    NodeList nodes;
    std::string trailing;                 // comments after the last token
    std::vector<std::string> parameters;  // upper-cased, in order of first appearance
};

// Reads a statement into a tree, pairing parentheses and CASE ... END. Throws OracleError:
// ORA-00907 for a missing ")", ORA-00933 for a ")" without "(", ORA-00905 for a CASE
// without END, and the lexer's errors.
SqlTree buildTree(std::string_view oracleSql);

}  // namespace zorva::erpdb::sql
