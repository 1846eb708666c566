#include "Routines.h"

#include "AccountingPosting.h"
#include "Connection.h"
#include "ErrorMessages.h"
#include "Rights.h"
#include "SessionState.h"
#include "sql/OracleTranslator.h"

#include "erpdb/OracleError.h"

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace zorva::erpdb {
namespace {

using Args = sqlite3_value**;

SessionState& stateOf(sqlite3_context* ctx)
{
    return *static_cast<SessionState*>(sqlite3_user_data(ctx));
}

// A numeric argument as Oracle converts it; nothing for NULL.
std::optional<double> number(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return Value::text(reinterpret_cast<const char*>(sqlite3_value_text(v))).asDouble();
    default:
        throw OracleError(932, "inconsistent datatypes: expected NUMBER got BLOB");
    }
}

std::optional<DateTime> date(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_TEXT:
        return Value::text(reinterpret_cast<const char*>(sqlite3_value_text(v))).asDate();
    default:
        return DateTime{*number(v)};
    }
}

void getCompany(sqlite3_context* ctx, int, Args)
{
    const auto& company = stateOf(ctx).company;
    if (company)
        sqlite3_result_double(ctx, *company);
    else
        sqlite3_result_null(ctx);
}

void setCompany(sqlite3_context* ctx, int, Args argv)
{
    stateOf(ctx).company = number(argv[0]);
    sqlite3_result_null(ctx);
}

void setNlsParameters(sqlite3_context* ctx, int, Args)
{
    stateOf(ctx).nlsParametersSet = true;
    sqlite3_result_null(ctx);
}

void companyPermission(sqlite3_context* ctx, int, Args argv)
{
    const auto company = number(argv[0]);
    bool allowed = false;
    if (company) {
        SessionState& state = stateOf(ctx);
        StatementHandle query(state.db,
                              "SELECT 1 FROM ZORVA.USUARIO_EMPRESA WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2");
        query.bindText(1, state.user);
        query.bindDouble(2, *company);
        allowed = query.step();
    }
    sqlite3_result_int(ctx, allowed ? 1 : 0);
}

void errorMessage(sqlite3_context* ctx, int, Args argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string text = userErrorMessage(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void postAccounting(sqlite3_context* ctx, int, Args argv)
{
    const auto company = number(argv[0]);
    const auto day = date(argv[1]);
    // No CTB_ONLINE here: there are no inconsistencies to list for a call without its values.
    if (!company || !day)
        throw OracleError(20101, "Informe a empresa e a data da contabilização on-line.");
    postOnline(stateOf(ctx), *company, *day);
    sqlite3_result_null(ctx);
}

void recordProblems(sqlite3_context* ctx, int, Args)
{
    recordInconsistencies(stateOf(ctx));
    sqlite3_result_null(ctx);
}

void clearProblems(sqlite3_context* ctx, int, Args)
{
    clearInconsistencies(stateOf(ctx));
    sqlite3_result_null(ctx);
}

void sysdate(sqlite3_context* ctx, int, Args)
{
    sqlite3_result_double(ctx, stateOf(ctx).sysdate().days);
}

void user(sqlite3_context* ctx, int, Args)
{
    const std::string& name = stateOf(ctx).user;
    sqlite3_result_text(ctx, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
}

using Body = void (*)(sqlite3_context*, int, Args);

// Every routine reports failures as SQL errors in Oracle's form, which the statement
// that called it turns back into an OracleError.
template <Body body>
void guarded(sqlite3_context* ctx, int argc, Args argv)
{
    try {
        // A routine's own statements run with its owner's rights, as a definer-rights package.
        const OwnerRights ownerRights(stateOf(ctx));
        body(ctx, argc, argv);
    } catch (const OracleError& error) {
        sqlite3_result_error(ctx, error.what(), -1);
    } catch (const std::exception& error) {
        sqlite3_result_error(
            ctx, (std::string("ORA-00600: internal error code, arguments: [") + error.what() + "]").c_str(), -1);
    }
}

struct Routine {
    const char* name;  // qualified upper-case name
    int arguments;
    Body body;
    bool changesState;  // not to be called from views or triggers
};

const std::vector<Routine>& routines()
{
    static const std::vector<Routine> list = {
        {"ZORVA.PKG_ZORVA.GET_EMPRESA", 0, guarded<getCompany>, false},
        {"ZORVA.PKG_ZORVA.SET_EMPRESA", 1, guarded<setCompany>, true},
        {"ZORVA.SET_NLS_PARAMETERS", 0, guarded<setNlsParameters>, true},
        {"ZORVA.PERMISSAO_EMPRESA", 1, guarded<companyPermission>, false},
        {"ZORVA.PKG_ERRO.MENSAGEM_ERRO", 1, guarded<errorMessage>, false},
        {"ZORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA_ONLINE", 2, guarded<postAccounting>, true},
        {"ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, guarded<recordProblems>, true},
        {"ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, guarded<clearProblems>, true},
    };
    return list;
}

// `flags`: SQLITE_DIRECTONLY for routines that change state (not to be called from views
// or triggers).
void registerFunction(sqlite3* db, const std::string& name, int arguments, Body body, int flags, SessionState* state)
{
    const int rc = sqlite3_create_function_v2(db, name.c_str(), arguments, SQLITE_UTF8 | flags, state, body, nullptr,
                                              nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw OracleError(600, "internal error code, arguments: [cannot register " + name + "]");
}

}  // namespace

bool isErpRoutine(std::string_view qualifiedUpperName)
{
    for (const Routine& routine : routines())
        if (qualifiedUpperName == routine.name)
            return true;
    return false;
}

bool isRoutineFunction(std::string_view sqliteName)
{
    for (const Routine& routine : routines())
        if (sqliteName == sql::routineFunctionName(routine.name))
            return true;
    return false;
}

void registerSessionFunctions(sqlite3* db, SessionState* state)
{
    for (const Routine& routine : routines())
        registerFunction(db, sql::routineFunctionName(routine.name), routine.arguments, routine.body,
                         routine.changesState ? SQLITE_DIRECTONLY : 0, state);
    registerFunction(db, "ORA_SYSDATE", 0, guarded<sysdate>, 0, state);
    registerFunction(db, "ORA_USER", 0, guarded<user>, 0, state);
}

}  // namespace zorva::erpdb
