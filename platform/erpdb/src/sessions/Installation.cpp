/*
 * Creates, reads and administers an ERP installation folder. A local installation makes a private,
 * empty folder and writes each schema file with its DDL. It stores the operator and role
 * credentials as salted hashes in the SYSTEM schema and the plain passwords in installation.ini,
 * then checks that each created file is a regular 0600 file. If any of this throws, all the files
 * it could have made are removed. A server installation creates the ERP on the server and keeps
 * only the URL and user in the settings file. User, password and company changes work on the
 * folder's connection and are refused on server sites.
 */
#include "erpdb/Installation.h"

#include "AsciiCase.h"
#include "IniFile.h"
#include "LocalSession.h"
#include "PasswordHash.h"
#include "ServerClock.h"
#include "erp/Connection.h"
#include "erp/Schema.h"
#include "postgres/PgInstallation.h"

#include "core/ScopeGuard.h"

#include "erpdb/Calendar.h"
#include "erpdb/OracleError.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace zorva::erpdb {
namespace {

// The settings file inside the folder. When it holds a non-empty server value, the folder is a
// server site.
constexpr const char* kSettingsFile = "installation.ini";
constexpr const char* kServerAlias = "ZORVA";
constexpr const char* kOperator = "ZORVA_OPERADOR";
constexpr const char* kRole = "ZORVA_USER";
// The role password uses upper-case letters and digits only, and it is longer than the operator's
// password.
constexpr std::string_view kPasswordAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kRolePasswordAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kPasswordLength = 20;
constexpr int kRolePasswordLength = 29;

// An Oracle name written without quotes: a letter, then letters, digits, _, $ or #.
bool isPlainName(const std::string& name)
{
    // Names longer than 30 characters, or not starting with a letter, are refused: "9ABC" fails
    // and "A_B$1" passes.
    if (name.empty() || name.size() > 30 || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#'; });
}

// Lists every path the installation may own: each schema file with its -wal, -shm and -journal
// companions, plus the settings file. The empty-folder check, the file check and the clean-up on
// failure all rely on this one list.
std::vector<std::filesystem::path> ownedFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& schema : erpSchemas())
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            files.push_back(folder / (schema.fileName + suffix));
    files.push_back(folder / kSettingsFile);
    return files;
}

void insertCredential(sqlite3* db, const char* sql, const std::string& name, std::string_view password, bool withDate)
{
    // Only the hash and the salt are stored; the plain password does not reach the database here.
    const PasswordHash hash = hashPassword(password);
    StatementHandle insert(db, sql);
    insert.bindText(1, name);
    insert.bindText(2, hash.hash);
    insert.bindText(3, hash.salt);
    // CREATED gets the current local time as a day number. The role insert passes false because
    // its statement has no fourth parameter.
    if (withDate)
        insert.bindDouble(4, localNow().days);
    insert.run();
}

void createSchemas(const std::filesystem::path& folder, const InstallationSettings& settings)
{
    for (const auto& schema : erpSchemas()) {
        Connection connection = Connection::openFile(folder / schema.fileName, true);
        // Each schema's DDL and, for SYSTEM, both credentials run inside one savepoint, which is
        // released only after all of them succeeded.
        Savepoint transaction(connection.get(), "ZORVA_INSTALL");
        for (const auto& ddl : schema.ddl)
            connection.exec(ddl);
        // Only the SYSTEM schema gets the credentials: the operator as a dated user and the role
        // with its own password.
        if (schema.name == "SYSTEM") {
            insertCredential(connection.get(),
                             "INSERT INTO DBA_USERS (USERNAME, PASSWORD_HASH, SALT, CREATED) VALUES (?1, ?2, ?3, ?4)",
                             settings.user, settings.password, true);
            insertCredential(connection.get(), "INSERT INTO DBA_ROLES (ROLE, PASSWORD_HASH, SALT) VALUES (?1, ?2, ?3)",
                             kRole, settings.rolePassword, false);
        }
        transaction.release();
    }
}

[[noreturn]] void creationFailed(const std::string& reason)
{
    // Every refusal or failure while preparing the folder or checking its files is reported
    // through this as ORA-01501.
    throw OracleError(1501, "CREATE DATABASE failed: " + reason);
}

// Creates `folder` and its missing parents as 0700, whatever the umask.
void createPrivateFolders(const std::filesystem::path& folder)
{
    std::filesystem::path path;
    // Walks the path one component at a time: for /a/b/c it tries /, /a, /a/b and /a/b/c in that
    // order.
    for (const auto& part : folder) {
        path /= part;
        // mkdir's mode is narrowed by the umask, so a folder it has just made is set to exactly
        // 0700.
        if (::mkdir(path.c_str(), S_IRWXU) == 0) {
            if (::chmod(path.c_str(), S_IRWXU) != 0)
                creationFailed("cannot restrict the mode of " + path.string() + ": " + std::strerror(errno));
        } else if (errno != EEXIST) {
            // EEXIST is accepted and leaves an existing component's mode alone; any other error
            // stops the creation.
            creationFailed("cannot create " + path.string() + ": " + std::strerror(errno));
        }
    }
}

// The folder a new installation goes into: this user's own real folder (never reached
// through a link at its name), empty, and made private. Anything already in it, a link
// above all, could make the database files land elsewhere or be shared.
void preparePrivateFolder(const std::filesystem::path& folder)
{
    createPrivateFolders(folder);
    struct stat info {};
    // lstat rather than stat, so a link at the folder's own name is reported as a link and not
    // followed.
    if (::lstat(folder.c_str(), &info) != 0)
        creationFailed("cannot check " + folder.string() + ": " + std::strerror(errno));
    if (S_ISLNK(info.st_mode))
        creationFailed(folder.string() + " is a symbolic link; give the folder itself");
    if (!S_ISDIR(info.st_mode))
        creationFailed(folder.string() + " is not a folder");
    // The folder must belong to the effective user running the installation, even when someone
    // else's folder would be writable.
    if (info.st_uid != ::geteuid())
        creationFailed(folder.string() + " belongs to another user");
    const std::vector<std::filesystem::path> owned = ownedFiles(folder);
    std::error_code ec;
    std::string foreign;
    bool database = false;
    // An error opening the folder leaves the loop empty and is reported after it through ec.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink(ec))
            creationFailed(folder.string() + " holds a symbolic link (" + name + "); give an empty folder");
        // Any of the installation's own paths counts as an earlier database. Any other name is
        // foreign, and the last one seen is the one named in the error.
        if (std::find(owned.begin(), owned.end(), entry.path()) != owned.end())
            database = true;
        else
            foreign = name;
    }
    if (ec)
        creationFailed("cannot read " + folder.string() + ": " + ec.message());
    // When both kinds are present, a leftover database is reported before the foreign files.
    if (database)
        creationFailed(folder.string() + " already holds a database");
    if (!foreign.empty())
        creationFailed(folder.string() + " holds files that are not the database's (" + foreign +
                       "); give an empty folder");
    // Only the final folder is forced to 0700 here; parents that already existed keep their modes.
    if (::chmod(folder.c_str(), S_IRWXU) != 0)
        creationFailed("cannot restrict the mode of " + folder.string() + ": " + std::strerror(errno));
}

// Every file the installation made is a regular file of mode 0600 in its folder.
void checkCreatedFiles(const std::filesystem::path& folder)
{
    for (const auto& file : ownedFiles(folder)) {
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0)
            continue;  // a journal SQLite did not need
        if (!S_ISREG(info.st_mode))
            creationFailed(file.string() + " is not a regular file");
        // A file already at 0600 is left alone. Any other bits, including setuid, setgid or
        // sticky, are replaced by exactly 0600.
        if ((info.st_mode & 07777) != (S_IRUSR | S_IWUSR) && ::chmod(file.c_str(), S_IRUSR | S_IWUSR) != 0)
            creationFailed("cannot restrict the mode of " + file.string() + ": " + std::strerror(errno));
    }
}

// A server keeps its users and passwords itself: its administrator manages them with the
// server's own tools, not through a site's folder.
void refuseOnServerSite(const std::filesystem::path& folder, const std::string& what)
{
    const auto ini = IniFile::read(folder / kSettingsFile);
    // A missing or unreadable settings file, or one with an empty server value, lets the operation
    // go on.
    if (ini && !ini->value("server").empty())
        throw OracleError(3001,
                          "unimplemented feature: " + what +
                              " on a server site; use the server's own tools (CREATE ROLE, ALTER ROLE ... PASSWORD)");
}

}  // namespace

InstallationSettings Installation::create(const std::filesystem::path& folder)
{
    std::error_code ec;
    // This runs before the clean-up guard exists, so a refused folder never loses any of the files
    // it already held.
    preparePrivateFolder(folder);

    InstallationSettings settings;
    settings.serverAlias = kServerAlias;
    settings.user = kOperator;
    settings.password = randomPassword(kPasswordLength, kPasswordAlphabet);
    settings.rolePassword = randomPassword(kRolePasswordLength, kRolePasswordAlphabet);
    // On failure the folder is left as it was, so that the installation can simply be tried again.
    core::ScopeGuard removeOnFailure([&] {
        for (const auto& file : ownedFiles(folder))
            std::filesystem::remove(file, ec);
    });
    // From here any exception makes the guard remove all owned files, ignoring errors through ec.
    // dismiss() after the last check keeps them.
    createSchemas(folder, settings);
    IniFile ini;
    ini.set("server_alias", settings.serverAlias);
    ini.set("user", settings.user);
    ini.set("password", settings.password);
    ini.set("role_password", settings.rolePassword);
    // The settings file holds both plain passwords; IniFile::write creates it with mode 0600.
    ini.write(folder / kSettingsFile, "installation",
              "Zorva ERP database installation. Holds passwords: keep it readable by its owner only.");
    // Runs after the settings file is written, so the settings file is checked along with the
    // schema files.
    checkCreatedFiles(folder);
    removeOnFailure.dismiss();
    return settings;
}

InstallationSettings Installation::createOnServer(const std::filesystem::path& folder, const std::string& url,
                                                  const std::filesystem::path& rowsFrom)
{
    std::error_code ec;
    preparePrivateFolder(folder);
    InstallationSettings settings;
    settings.serverAlias = kServerAlias;
    settings.user = kOperator;
    settings.server = url;
    const std::string operatorPassword = randomPassword(kPasswordLength, kPasswordAlphabet);
    const std::string rolePassword = randomPassword(kRolePasswordLength, kRolePasswordAlphabet);
    // The server gets the operator and the role with their passwords. Both passwords are then
    // stored under lower-case names in libpq's password file, and neither goes into the settings
    // file.
    pg::createErp(url, settings.user, operatorPassword, rolePassword, rowsFrom);
    pg::storePassword(url, lowerAscii(settings.user), operatorPassword);
    pg::storePassword(url, lowerAscii(kRole), rolePassword);
    IniFile ini;
    ini.set("server_alias", settings.serverAlias);
    ini.set("server", url);
    ini.set("user", settings.user);
    ini.write(folder / kSettingsFile, "installation",
              "Zorva ERP site on a database server. The passwords are in libpq's password file.");
    checkCreatedFiles(folder);
    // settings.password stays empty for a server site; only the role password is returned.
    settings.rolePassword = rolePassword;
    return settings;
}

InstallationSettings Installation::read(const std::filesystem::path& folder)
{
    const auto ini = IniFile::read(folder / kSettingsFile);
    // Without a readable settings file, the folder counts as holding no installation.
    if (!ini)
        throw folderNotFound();
    // A server value selects the server form: the operator password is empty, and the role
    // password comes from libpq's password file, or is empty when none is stored there.
    if (const std::string url = ini->value("server"); !url.empty()) {
        InstallationSettings settings{ini->value("server_alias"), ini->value("user"), "", "", url};
        settings.rolePassword = pg::storedPassword(url, lowerAscii(kRole)).value_or("");
        return settings;
    }
    struct stat status {};
    // Any group or other permission bit on the file only prints a warning to standard error; the
    // settings are still returned.
    if (::stat((folder / kSettingsFile).c_str(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)))
        std::cerr << "warning: " << (folder / kSettingsFile).string()
                  << " holds passwords and other users may read it; make it readable by its owner only (chmod 600)\n";
    // A name absent from the file comes back as an empty string.
    return {ini->value("server_alias"), ini->value("user"), ini->value("password"), ini->value("role_password"), {}};
}

bool Installation::exists(const std::filesystem::path& folder)
{
    const auto ini = IniFile::read(folder / kSettingsFile);
    // A folder counts either for a local database or for a settings file that names a server.
    return folderHoldsDatabase(folder) || (ini && !ini->value("server").empty());
}

void Installation::addUser(const std::filesystem::path& folder, const std::string& user, const std::string& password)
{
    refuseOnServerSite(folder, "adding a user");
    // Names are folded to upper case before the check, so "vendedor" and "VENDEDOR" are the same
    // user.
    const std::string name = upperAscii(user);
    if (!isPlainName(name))
        throw OracleError(1935, "missing user or role name");
    if (password.empty())
        throw OracleError(988, "missing or invalid password(s)");
    Connection connection = Connection::openFolder(folder);
    // One query searches both tables with the same ?1, so a name already taken by a user or by a
    // role is refused with ORA-01920.
    StatementHandle existing(connection.get(), "SELECT 1 FROM main.DBA_USERS WHERE USERNAME = ?1"
                                               " UNION ALL SELECT 1 FROM main.DBA_ROLES WHERE ROLE = ?1");
    existing.bindText(1, name);
    if (existing.step())
        throw OracleError(1920, "user name '" + name + "' conflicts with another user or role name");
    existing.reset();
    insertCredential(connection.get(),
                     "INSERT INTO main.DBA_USERS (USERNAME, PASSWORD_HASH, SALT, CREATED) VALUES (?1, ?2, ?3, ?4)",
                     name, password, true);
}

void Installation::addUserWithUnknownPassword(const std::filesystem::path& folder, const std::string& user)
{
    // The random password is neither returned nor stored in plain form, so nobody knows it until
    // setPassword replaces it.
    addUser(folder, user, randomPassword(kPasswordLength, kPasswordAlphabet));
}

void Installation::runAsOwner(const std::filesystem::path& folder, const std::function<void(Session&)>& work)
{
    LocalSession::runAsOwner(folder, work);
}

void Installation::setPassword(const std::filesystem::path& folder, const std::string& user,
                               const std::string& password)
{
    refuseOnServerSite(folder, "setting a password");
    const std::string name = upperAscii(user);
    // Unlike addUser, the name's form is not checked; an unknown or malformed name simply matches
    // no row.
    if (password.empty())
        throw OracleError(988, "missing or invalid password(s)");
    Connection connection = Connection::openFolder(folder);
    const PasswordHash hash = hashPassword(password);
    StatementHandle update(connection.get(),
                           "UPDATE main.DBA_USERS SET PASSWORD_HASH = ?2, SALT = ?3 WHERE USERNAME = ?1");
    update.bindText(1, name);
    update.bindText(2, hash.hash);
    update.bindText(3, hash.salt);
    update.run();
    // sqlite3_changes counts the rows this UPDATE changed. Zero means no user has that name, and a
    // role's name is never matched here.
    if (sqlite3_changes(connection.get()) == 0)
        throw OracleError(1918, "user '" + name + "' does not exist");
}

void Installation::grantCompany(const std::filesystem::path& folder, const std::string& user, double company)
{
    refuseOnServerSite(folder, "granting a company");
    const std::string name = upperAscii(user);
    Connection connection = Connection::openFolder(folder);
    StatementHandle known(connection.get(), "SELECT 1 FROM main.DBA_USERS WHERE USERNAME = ?1");
    known.bindText(1, name);
    // Only an existing user can be granted a company. The company code is bound as a double,
    // exactly as given.
    if (!known.step())
        throw OracleError(1918, "user '" + name + "' does not exist");
    known.reset();
    // OR IGNORE skips a row that would break a constraint of the table instead of failing the
    // grant.
    StatementHandle grant(connection.get(),
                          "INSERT OR IGNORE INTO ZORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (?1, ?2)");
    grant.bindText(1, name);
    grant.bindDouble(2, company);
    grant.run();
}

void Installation::setClockOffset(const std::filesystem::path& folder, std::int64_t seconds)
{
    // Only a folder that holds a local database may have its clock offset written.
    if (!folderHoldsDatabase(folder))
        throw folderNotFound();
    ServerClock::writeOffset(folder, seconds);
}

}  // namespace zorva::erpdb
