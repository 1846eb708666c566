#pragma once

#include "Dialect.h"
#include "OracleTranslator.h"
#include "SqlNode.h"

#include <string>
#include <vector>

namespace zorva::erpdb::sql {

enum class StatementForm { Query, Dml, Call };

// What the translator knows of the database.
struct Catalog {
    const RoutineLookup& isRoutine;
    const ColumnKindLookup& columnKind;
    Dialect dialect = Dialect::Sqlite;
    // The statement's bind variables in order, which PostgreSQL numbers ($1, $2, ...).
    const std::vector<std::string>* parameters = nullptr;
};

// translate() for either engine.
Translation translateFor(std::string_view oracleSql, const RoutineLookup& isRoutine, const ColumnKindLookup& columnKind,
                         Dialect dialect);

// Runs the rewrites on one SQL statement (a query, a DML statement, or "SELECT routine(...)"
// for a procedure call) and prints it for the catalog's engine. What the typing pass learns goes into
// `translation`: the result columns' kinds and the bind variables used as text.
std::string translateStatement(NodeList nodes, StatementForm form, const Catalog& catalog,
                               Translation* translation = nullptr);

}  // namespace zorva::erpdb::sql
