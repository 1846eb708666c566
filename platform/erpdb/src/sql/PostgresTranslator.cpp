#include "PostgresTranslator.h"

#include "StatementTranslator.h"

namespace zorva::erpdb::sql {

Translation translateForPostgres(std::string_view oracleSql, const RoutineLookup& isRoutine,
                                 const ColumnKindLookup& columnKind)
{
    return translateFor(oracleSql, isRoutine, columnKind, Dialect::Postgres);
}

}  // namespace zorva::erpdb::sql
