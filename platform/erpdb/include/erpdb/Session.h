#pragma once

#include "erpdb/Export.h"
#include "erpdb/Statement.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zorva::erpdb {

// A login to the ERP database held in one folder. Each session has its own state:
// its user, its current company, its enabled roles, its language settings and its
// private handoff rows (zorva.zorva_session). Sessions on the same folder see each
// other's committed data. A session is used from one thread at a time.
//
// Every statement commits by itself when it succeeds; a PL/SQL block that fails undoes
// all it did. A new session has company 1 as its current company, no role enabled and
// the language settings not yet applied.
class ERPDB_EXPORT Session {
public:
    // User names match without regard to case, passwords exactly.
    // Throws OracleError ORA-01017 for an unknown user or a wrong password,
    // ORA-12154 when the folder holds no ERP database.
    static std::unique_ptr<Session> login(const std::filesystem::path& folder, std::string_view user,
                                          std::string_view password);
    virtual ~Session();

    // Translates and prepares one statement; errors in its text or unknown tables and
    // columns are reported here (OracleError). The statement may outlive the session.
    virtual std::unique_ptr<Statement> prepare(std::string_view oracleSql) = 0;
    // Prepares and runs a statement that takes no parameters; returns the rows it changed.
    long long execute(std::string_view oracleSql);

    virtual std::string user() const = 0;                       // what USER returns, upper-case
    virtual double currentCompany() const = 0;                  // ZORVA.PKG_ZORVA.GET_EMPRESA; 0 when set to null
    virtual bool roleEnabled(std::string_view role) const = 0;  // by SET ROLE, which replaces the set
    virtual bool nlsParametersSet() const = 0;                  // ZORVA.SET_NLS_PARAMETERS has run
    virtual const std::filesystem::path& folder() const = 0;
};

}  // namespace zorva::erpdb
