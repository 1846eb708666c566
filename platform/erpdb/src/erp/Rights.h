#pragma once

#include "erpdb/OracleError.h"

#include <optional>

struct sqlite3;

namespace zorva::erpdb {

struct SessionState;

// What a session's user may do with the database's objects, as an Oracle installation of
// the ERP grants it, checked by SQLite itself for every table a statement reads or writes
// and every function it calls (its authorizer), so that no statement text gets around it.
// A right is judged on the table itself, whatever view, WITH query, subquery or trigger
// the statement reaches it through:
// - the ERP's tables and views (schemas ZORVA, ZORVA_FIS, ZORVA_VEN, ZORVA_MAT) and the
//   session's own inconsistency list through the role ZORVA_USER: read and write, except
//   the company rights (ZORVA.USUARIO_EMPRESA), which the role only reads; without the
//   role they do not exist for the user (ORA-00942);
// - DUAL: read by everyone, written by nobody (ORA-01031);
// - users and roles with their password hashes (DBA_USERS, DBA_ROLES): no ordinary user
//   sees them (ORA-00942); the installation's administrator changes them with the
//   installation's tools, never through a session;
// - the session's own handoff table: read and written by its session;
// - any other table (ORA-00942); functions other than Oracle's (ORA-00904); anything else
//   (creating, dropping, attaching, settings of the engine): ORA-01031.
// The database's own work (its routines, the login and role checks) runs with the rights
// of the objects' owner, as Oracle's definer-rights packages do (see OwnerRights).
void enforceRights(sqlite3* db, SessionState* state);

// While one lives, the session's statements run with the owner's rights: for the
// database's own statements inside a routine or a check. Nests.
class OwnerRights {
public:
    explicit OwnerRights(SessionState& state);
    OwnerRights(const OwnerRights&) = delete;
    OwnerRights& operator=(const OwnerRights&) = delete;
    ~OwnerRights();

private:
    SessionState& m_state;
};

// The Oracle error for the authorizer's last refusal on this thread (ORA-00904, ORA-00942
// or ORA-01031), taken once: SQLite reports every refusal alike.
std::optional<OracleError> takeRightsRefusal();

}  // namespace zorva::erpdb
