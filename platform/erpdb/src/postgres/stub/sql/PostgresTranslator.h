#pragma once

// Stand-in for the Oracle-to-PostgreSQL translator's header until it is merged; the build
// uses it only while src/sql has no PostgresTranslator.h. Same declaration as the real one.

#include "sql/OracleTranslator.h"

namespace zorva::erpdb::sql {

// One Oracle statement rewritten for PostgreSQL with orafce; parameters appear as $i.
Translation translateForPostgres(std::string_view oracleSql, const RoutineLookup& isRoutine,
                                 const ColumnKindLookup& columnKind = {});

}  // namespace zorva::erpdb::sql
