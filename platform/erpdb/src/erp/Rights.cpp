#include "Rights.h"

#include "AsciiCase.h"
#include "Routines.h"
#include "Schema.h"
#include "SessionState.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace zorva::erpdb {
namespace {

constexpr std::string_view kErpRole = "ZORVA_USER";

// SQLite's own functions that translated statements call: Oracle's NVL, GREATEST and
// LEAST, the aggregates and analytic functions, ABS and NULLIF run as SQLite's, and LIKE
// as SQLite's "like". A rewrite that calls another SQLite function adds it here. Sorted.
constexpr std::array<std::string_view, 16> kEngineFunctionsCalled = {
    "ABS",  "AVG",  "COALESCE", "COUNT", "DENSE_RANK", "FIRST_VALUE", "LAG",        "LAST_VALUE",
    "LEAD", "LIKE", "MAX",      "MIN",   "NULLIF",     "RANK",        "ROW_NUMBER", "SUM",
};
static_assert(std::is_sorted(kEngineFunctionsCalled.begin(), kEngineFunctionsCalled.end()));

enum class Access { Read, Write };

constexpr int kInvalidIdentifier = 904;
constexpr int kNoSuchObject = 942;
constexpr int kInsufficientPrivileges = 1031;

thread_local int t_refusal = 0;
thread_local std::string t_refusedName;

int refuse(int oracleCode, std::string name = {})
{
    t_refusal = oracleCode;
    t_refusedName = std::move(name);
    return SQLITE_DENY;
}

// The schema of each of the database's tables and views by name (the names differ from
// schema to schema, the session-private tables included): the objects a right can name.
// SQLite names no schema when a statement reads no column of a table ("SELECT COUNT(*)
// FROM T"), so the table's name tells it then.
std::string schemaOf(const std::string& object)
{
    static const std::map<std::string, std::string> schemas = [] {
        std::map<std::string, std::string> found;
        const auto add = [&](const std::string& ddl, std::string_view kind, const std::string& schema) {
            if (ddl.starts_with(kind))
                found[ddl.substr(kind.size(), ddl.find(' ', kind.size()) - kind.size())] = schema;
        };
        for (const SchemaDefinition& schema : erpSchemas())
            for (const std::string& ddl : schema.ddl)
                for (const std::string_view kind : {"CREATE TABLE ", "CREATE VIEW "})
                    add(ddl, kind, schema.name == "SYSTEM" ? "MAIN" : schema.name);
        for (const std::string& ddl : sessionTablesDdl())
            add(ddl, "CREATE TEMP TABLE IF NOT EXISTS ", "TEMP");
        return found;
    }();
    const auto it = schemas.find(object);
    return it == schemas.end() ? std::string() : it->second;
}

// `object` is always the table itself, never the view, WITH query or trigger through which
// the statement reaches it: a WITH query may take any name, a view's or DUAL's too. The
// ERP's views read only tables the role reads itself, so judging their tables grants what
// judging the views would.
int checkObject(const SessionState& state, const std::string& schema, const std::string& object, Access access)
{
    if (schema.empty() || schemaOf(object) != schema)
        return refuse(kNoSuchObject);  // not one of the database's objects
    if (schema == "MAIN") {
        if (object != "DUAL")
            return refuse(kNoSuchObject);
        return access == Access::Read ? SQLITE_OK : refuse(kInsufficientPrivileges);
    }
    if (schema == "TEMP" && object == "ZORVA_SESSION")
        return SQLITE_OK;
    // The ERP's objects, its session-private inconsistencies included.
    if (!state.roles.count(std::string(kErpRole)))
        return refuse(kNoSuchObject);
    if (object == "USUARIO_EMPRESA" && access == Access::Write)
        return refuse(kInsufficientPrivileges);
    return SQLITE_OK;
}

// Statement text calls only Oracle's functions: the library's ORA_* functions, the ERP's
// routines and the few SQLite functions the translator writes for Oracle's. SQLite's other
// functions (HEX, RANDOMBLOB, FTS3_TOKENIZER, ...) and operators that call functions
// (MATCH, "->") do not exist for a session. The translator refuses them by name already.
int checkFunction(const std::string& function)
{
    if (function.starts_with("ORA_") || isRoutineFunction(function) ||
        std::binary_search(kEngineFunctionsCalled.begin(), kEngineFunctionsCalled.end(), function))
        return SQLITE_OK;
    return refuse(kInvalidIdentifier, function);
}

int authorize(void* data, int action, const char* third, const char* fourth, const char* database, const char*)
{
    const SessionState& state = *static_cast<const SessionState*>(data);
    if (state.ownerWork > 0)
        return SQLITE_OK;
    const std::string object = upperAscii(third ? third : "");
    const auto schema = [&] { return database ? upperAscii(database) : schemaOf(object); };
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return checkFunction(upperAscii(fourth ? fourth : ""));
    case SQLITE_READ:
        return checkObject(state, schema(), object, Access::Read);
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        return checkObject(state, schema(), object, Access::Write);
    default:
        return refuse(kInsufficientPrivileges);
    }
}

}  // namespace

void enforceRights(sqlite3* db, SessionState* state)
{
    sqlite3_set_authorizer(db, authorize, state);
}

OwnerRights::OwnerRights(SessionState& state) : m_state(state)
{
    ++m_state.ownerWork;
}

OwnerRights::~OwnerRights()
{
    --m_state.ownerWork;
}

std::optional<OracleError> takeRightsRefusal()
{
    const int code = std::exchange(t_refusal, 0);
    if (code == kInvalidIdentifier)
        return OracleError(kInvalidIdentifier, "\"" + std::exchange(t_refusedName, {}) + "\": invalid identifier");
    if (code == kNoSuchObject)
        return OracleError(kNoSuchObject, "table or view does not exist");
    if (code == kInsufficientPrivileges)
        return OracleError(kInsufficientPrivileges, "insufficient privileges");
    return std::nullopt;
}

}  // namespace zorva::erpdb
