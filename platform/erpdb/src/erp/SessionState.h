#pragma once

#include "erpdb/Value.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace zorva::erpdb {

// One problem found by the on-line accounting posting in one document.
struct Inconsistency {
    double company = 0;
    DateTime day;
    double key = 0;           // the document's CHAVE
    std::string kind;         // ESPECIE
    std::string document;     // DOCUMENTO
    std::string description;  // what is wrong, for the user
};

// What the ERP's packages keep per session, read and changed by the routines.
struct SessionState {
    sqlite3* db = nullptr;
    std::filesystem::path folder;
    std::string user;                     // upper-case
    std::optional<double> company = 1.0;  // PKG_ZORVA's current company; null after SET_EMPRESA(NULL)
    std::set<std::string> roles;
    int ownerWork = 0;  // > 0 while the database's own statements run (OwnerRights)
    bool nlsParametersSet = false;
    // SYSDATE of the statement being run: the server's clock, read when the statement first
    // asks for it (most never do, and reading it costs system calls), then kept until the
    // next statement.
    std::function<DateTime()> serverClock;
    std::optional<DateTime> statementTime;
    std::vector<Inconsistency> inconsistencies;  // of the last failed posting

    DateTime sysdate()
    {
        if (!statementTime)
            statementTime = serverClock();
        return *statementTime;
    }
};

}  // namespace zorva::erpdb
