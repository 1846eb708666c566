#pragma once

#include "erpdb/Export.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace zorva::erpdb {

class Session;

// The settings an installation of the ERP keeps for its programs: where the database is
// and how the ERP's programs log in to it. They live in "installation.ini" in the
// database folder, readable only by its owner; the database itself keeps only hashes.
struct InstallationSettings {
    std::string serverAlias;  // the name the ERP's programs use for the database
    std::string user;         // the operator the host logs in as
    std::string password;
    std::string rolePassword;  // enables the role ZORVA_USER
    // The ERP's PostgreSQL server as libpq's URL; empty for the embedded database. A server
    // site's settings hold no password: login and role passwords come from libpq's password
    // file (PGPASSFILE, else ~/.pgpass) or PGPASSWORD, and `password` stays empty.
    std::string server;
};

class ERPDB_EXPORT Installation {
public:
    // Creates the ERP database in an empty or missing folder: one file per schema
    // (zorva, zorva_fis, zorva_ven, zorva_mat) with every object the module relies on,
    // DUAL, the operator user with rights to every company it is given later, and
    // installation.ini. The server alias is "ZORVA", the operator "ZORVA_OPERADOR"; the
    // passwords are generated at random. The folder (and any missing parent) is created
    // 0700 and every file 0600, whatever the umask. Throws OracleError ORA-01501 when the
    // folder already holds a database, holds anything else (a symbolic link above all: it
    // could send a database file elsewhere), is itself a link or another user's; a failed
    // creation leaves none of its files behind.
    static InstallationSettings create(const std::filesystem::path& folder);
    // Creates the ERP on the PostgreSQL server `url` (libpq's URL, whose user creates it; the
    // server needs the orafce extension) and makes `folder` (as for create()) a site that
    // points to it. The operator's and the role's passwords are generated at random, sent to
    // the server as SCRAM verifiers and added to libpq's password file, never to the
    // settings. With `rowsFrom`, every ERP table of that embedded database is copied in (its
    // other users become login roles without a password). ORA-01501 when the server already
    // holds the ERP; a failure leaves neither the server nor the folder changed.
    static InstallationSettings createOnServer(const std::filesystem::path& folder, const std::string& url,
                                               const std::filesystem::path& rowsFrom = {});

    // Reads installation.ini; throws OracleError ORA-12154 when it is missing.
    static InstallationSettings read(const std::filesystem::path& folder);
    static bool exists(const std::filesystem::path& folder);

    // Adds a database user (password stored salted and hashed). User names are Oracle
    // names without quotes (a letter, then letters, digits, _, $ or #; at most 30),
    // kept upper-case. Throws ORA-01935 for another name, ORA-01920 for a name in use,
    // ORA-00988 for an empty password, ORA-12154 when the folder holds no database.
    static void addUser(const std::filesystem::path& folder, const std::string& user, const std::string& password);
    // Adds a database user whose password is drawn at random and kept nowhere: nobody logs
    // in as it until the administrator gives it one (setPassword). Errors as addUser.
    static void addUserWithUnknownPassword(const std::filesystem::path& folder, const std::string& user);
    // Replaces a database user's password (stored salted and hashed): the administrator's
    // work, done on the folder's files, never through a session. ORA-01918 for an unknown
    // user, ORA-00988 for an empty password, ORA-12154 when the folder holds no database.
    static void setPassword(const std::filesystem::path& folder, const std::string& user, const std::string& password);
    // Gives a user the right to work with a company (zorva.permissao_empresa answers 1).
    // Giving it twice does no harm; ORA-01918 for an unknown user.
    static void grantCompany(const std::filesystem::path& folder, const std::string& user, double company);

    // The administrator's way to load or inspect the database in bulk (the installation's
    // tools, such as the sample-data generator): runs `work` on a session with the rights of
    // the objects' owner, which reads and writes every table, the users' list among them,
    // and reports its user as SYS. Its statements behave as a login session's, except that
    // they do not commit by themselves (what `work` did is committed when it returns and
    // undone when it throws; the exception goes on to the caller) and that values are
    // stored as given, without a login session's checks of the columns' declared types and
    // sizes, which a bulk load would pay for row by row: `work` gives each column a value of
    // its type. The session and its statements serve only inside `work`. Throws OracleError ORA-12154 when the folder
    // holds no database, ORA-00054 when another session's write keeps it busy.
    static void runAsOwner(const std::filesystem::path& folder, const std::function<void(Session&)>& work);

    // The server clock runs this many seconds ahead of the local clock (negative: behind).
    // Kept in the folder's "server.ini", so that a skewed server can be shown and tested;
    // running sessions follow a change from their next statement on.
    static void setClockOffset(const std::filesystem::path& folder, std::int64_t seconds);
};

}  // namespace zorva::erpdb
