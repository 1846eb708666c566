#pragma once

#include "OracleTranslator.h"

#include <string_view>

namespace zorva::erpdb::sql {

// One Oracle statement rewritten for PostgreSQL with orafce, from the same front end as
// translate() and with the same Translation: statements are PostgreSQL texts in which
// each bind variable appears as $i, i its 1-based place in `parameters` (a variable used
// twice is one $i); result columns carry Oracle's names; ERP names are printed as the
// server keeps them (OWNER.TABLE as owner.table, OWNER.PKG.PROC as owner.pkg__proc).
// Throws OracleError as translate() does; PostgreSQL's own syntax and catalogue are
// refused as Oracle would refuse them (PostgresDialect.h).
Translation translateForPostgres(std::string_view oracleSql, const RoutineLookup& isRoutine,
                                 const ColumnKindLookup& columnKind = {});

}  // namespace zorva::erpdb::sql
