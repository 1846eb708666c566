// ORA_SINGLE_ROW(value): the aggregate a scalar subquery's rows pass through, so that a
// second row fails as in Oracle (ORA-01427) instead of SQLite's silent first row.
#include "FunctionLibrary.h"

#include "erpdb/OracleError.h"

#include <sqlite3.h>

namespace zorva::erpdb::sql {

namespace {

struct SingleRow {
    sqlite3_value* value;
    int rows;
};

void step(sqlite3_context* context, int, sqlite3_value** values)
{
    auto* state = static_cast<SingleRow*>(sqlite3_aggregate_context(context, sizeof(SingleRow)));
    if (!state)
        return sqlite3_result_error_nomem(context);
    if (++state->rows > 1) {
        const OracleError error(1427, "single-row subquery returns more than one row");
        return sqlite3_result_error(context, error.what(), -1);
    }
    state->value = sqlite3_value_dup(values[0]);
    if (!state->value)
        sqlite3_result_error_nomem(context);
}

void finish(sqlite3_context* context)
{
    auto* state = static_cast<SingleRow*>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->value)
        return sqlite3_result_null(context);
    sqlite3_result_value(context, state->value);
    sqlite3_value_free(state->value);
}

}  // namespace

void registerSingleRow(sqlite3* db)
{
    if (sqlite3_create_function_v2(db, "ORA_SINGLE_ROW", 1, SQLITE_UTF8, nullptr, nullptr, step, finish, nullptr) !=
        SQLITE_OK)
        throw OracleError(600, "internal error code, arguments: [registering ORA_SINGLE_ROW]");
}

}  // namespace zorva::erpdb::sql
