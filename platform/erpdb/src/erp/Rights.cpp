#include "Rights.h"

#include "AsciiCase.h"
#include "Schema.h"
#include "SessionState.h"

#include <sqlite3.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace zorva::erpdb {
namespace {

constexpr std::string_view kErpRole = "ZORVA_USER";
constexpr std::array<std::string_view, 4> kErpSchemas = {"ZORVA", "ZORVA_FIS", "ZORVA_VEN", "ZORVA_MAT"};

enum class Access { Read, Write };

constexpr int kNoSuchObject = 942;
constexpr int kInsufficientPrivileges = 1031;

thread_local int t_refusal = 0;

int refuse(int oracleCode)
{
    t_refusal = oracleCode;
    return SQLITE_DENY;
}

bool isErpSchema(const std::string& schema)
{
    for (const std::string_view erp : kErpSchemas)
        if (schema == erp)
            return true;
    return false;
}

// `object` is the table written or read, or the view or trigger whose own text does it:
// an object's text runs with its owner's rights, so the user needs rights on the object.
int checkObject(const SessionState& state, const std::string& schema, const std::string& object, Access access)
{
    if (schema == "TEMP")
        return object == "ZORVA_SESSION" ? SQLITE_OK : refuse(kNoSuchObject);
    if (schema == "MAIN") {
        if (object != "DUAL")
            return refuse(kNoSuchObject);
        return access == Access::Read ? SQLITE_OK : refuse(kInsufficientPrivileges);
    }
    if (!isErpSchema(schema) || !state.roles.count(std::string(kErpRole)))
        return refuse(kNoSuchObject);
    // Each session's rows of the accounting inconsistencies are reached through their view.
    if (object == "INCONSISTENCIA_CONTABILIZACAO_SESSAO")
        return refuse(kNoSuchObject);
    if (object == "USUARIO_EMPRESA" && access == Access::Write)
        return refuse(kInsufficientPrivileges);
    return SQLITE_OK;
}

// The schema of each of the database's tables and views by name (the names differ from
// schema to schema). SQLite names no schema when a statement reads no column of a table
// ("SELECT COUNT(*) FROM T"), so the table's name tells it.
std::string schemaOf(const std::string& object)
{
    static const std::map<std::string, std::string> schemas = [] {
        std::map<std::string, std::string> found{{"ZORVA_SESSION", "TEMP"}};
        for (const SchemaDefinition& schema : erpSchemas())
            for (const std::string& ddl : schema.ddl)
                for (const std::string_view kind : {"CREATE TABLE ", "CREATE VIEW "})
                    if (ddl.starts_with(kind)) {
                        const std::string name = ddl.substr(kind.size(), ddl.find(' ', kind.size()) - kind.size());
                        found[name] = schema.name == "SYSTEM" ? "MAIN" : schema.name;
                    }
        return found;
    }();
    const auto it = schemas.find(object);
    return it == schemas.end() ? std::string() : it->second;
}

int authorize(void* data, int action, const char* third, const char*, const char* database, const char* context)
{
    const SessionState& state = *static_cast<const SessionState*>(data);
    if (state.ownerWork > 0)
        return SQLITE_OK;
    const auto object = [&] { return upperAscii(context ? context : third ? third : ""); };
    const std::string schema = database ? upperAscii(database) : schemaOf(upperAscii(third ? third : ""));
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return SQLITE_OK;
    case SQLITE_READ:
        return checkObject(state, schema, object(), Access::Read);
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        return checkObject(state, schema, object(), Access::Write);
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
    if (code == kNoSuchObject)
        return OracleError(kNoSuchObject, "table or view does not exist");
    if (code == kInsufficientPrivileges)
        return OracleError(kInsufficientPrivileges, "insufficient privileges");
    return std::nullopt;
}

}  // namespace zorva::erpdb
