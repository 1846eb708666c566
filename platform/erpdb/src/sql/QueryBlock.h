#pragma once

#include "SqlNode.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zorva::erpdb::sql {

// Where the clauses of one SELECT lie on a level of a statement (indices into that level).
// A clause runs from its keyword to the next clause's keyword or the block's end.
struct QueryBlock {
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    std::size_t select = none;      // the SELECT keyword
    std::size_t listBegin = none;   // first select item, after DISTINCT/UNIQUE/ALL
    std::size_t from = none;
    std::size_t where = none;
    std::size_t groupBy = none;     // the GROUP keyword
    std::size_t having = none;
    std::size_t orderBy = none;     // the ORDER keyword
    std::size_t end = none;         // a set operator or the end of the level

    // The index where the clause starting at `keyword` ends.
    std::size_t clauseEnd(std::size_t keyword) const;
    std::size_t listEnd() const { return clauseEnd(select); }
};

// A table or inline view named in a FROM clause, with the name the query knows it by
// (its alias, or the table name without schema; empty for an unnamed inline view).
struct TableReference {
    std::size_t first = 0, last = 0; // the nodes of the reference, alias included
    std::string name;
};

// The name a FROM clause entry [first, last) is known by: its alias, or the table name
// without schema; empty for an inline view without alias.
std::string referenceName(const NodeList& level, std::size_t first, std::size_t last);

// The tables of a block's FROM clause in the order SQLite lists their columns for "*":
// comma-joined and JOIN-ed alike; ON and USING conditions are skipped.
std::vector<TableReference> tableReferences(const NodeList& level, const QueryBlock& block);

// UNION, INTERSECT, MINUS or EXCEPT: the words that join query blocks.
bool isSetOperator(const Node& node);

// The query blocks of a level, in order: one, or several joined by UNION, INTERSECT,
// MINUS or EXCEPT. None when the level holds no SELECT (an expression list, DML).
// Throws OracleError for blocks Oracle would not parse: ORA-00923 for a clause before FROM, ORA-00936 or ORA-00933 for a second SELECT in one
// block, ORA-00933 for a misplaced WHERE, ORA-01747 for a clause word after a dot.
std::vector<QueryBlock> findQueryBlocks(const NodeList& level);

} // namespace zorva::erpdb::sql
