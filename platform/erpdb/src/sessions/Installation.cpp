#include "erpdb/Installation.h"

#include "AsciiCase.h"
#include "IniFile.h"
#include "PasswordHash.h"
#include "ServerClock.h"
#include "erp/Connection.h"
#include "erp/Schema.h"

#include "core/ScopeGuard.h"

#include "erpdb/Calendar.h"
#include "erpdb/OracleError.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <sys/stat.h>

namespace zorva::erpdb {
namespace {

constexpr const char* kSettingsFile = "installation.ini";
constexpr const char* kServerAlias = "ZORVA";
constexpr const char* kOperator = "ZORVA_OPERADOR";
constexpr const char* kRole = "ZORVA_USER";
constexpr std::string_view kPasswordAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kRolePasswordAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kPasswordLength = 20;
constexpr int kRolePasswordLength = 29;

// An Oracle name written without quotes: a letter, then letters, digits, _, $ or #.
bool isPlainName(const std::string& name)
{
    if (name.empty() || name.size() > 30 || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#'; });
}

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
    const PasswordHash hash = hashPassword(password);
    StatementHandle insert(db, sql);
    insert.bindText(1, name);
    insert.bindText(2, hash.hash);
    insert.bindText(3, hash.salt);
    if (withDate)
        insert.bindDouble(4, localNow().days);
    insert.run();
}

void createSchemas(const std::filesystem::path& folder, const InstallationSettings& settings)
{
    for (const auto& schema : erpSchemas()) {
        Connection connection = Connection::openFile(folder / schema.fileName, true);
        Savepoint transaction(connection.get(), "ZORVA_INSTALL");
        for (const auto& ddl : schema.ddl)
            connection.exec(ddl);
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

}  // namespace

InstallationSettings Installation::create(const std::filesystem::path& folder)
{
    std::error_code ec;
    for (const auto& file : ownedFiles(folder))
        if (std::filesystem::exists(file, ec))
            throw OracleError(1501, "CREATE DATABASE failed: " + folder.string() + " already holds a database");
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw OracleError(1501, "CREATE DATABASE failed: cannot create " + folder.string() + ": " + ec.message());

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
    createSchemas(folder, settings);
    IniFile ini;
    ini.set("server_alias", settings.serverAlias);
    ini.set("user", settings.user);
    ini.set("password", settings.password);
    ini.set("role_password", settings.rolePassword);
    ini.write(folder / kSettingsFile, "installation",
              "Zorva ERP database installation. Holds passwords: keep it readable by its owner only.");
    removeOnFailure.dismiss();
    return settings;
}

InstallationSettings Installation::read(const std::filesystem::path& folder)
{
    const auto ini = IniFile::read(folder / kSettingsFile);
    if (!ini)
        throw folderNotFound();
    struct stat status {};
    if (::stat((folder / kSettingsFile).c_str(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)))
        std::cerr << "warning: " << (folder / kSettingsFile).string()
                  << " holds passwords and other users may read it; make it readable by its owner only (chmod 600)\n";
    return {ini->value("server_alias"), ini->value("user"), ini->value("password"), ini->value("role_password")};
}

bool Installation::exists(const std::filesystem::path& folder)
{
    return folderHoldsDatabase(folder);
}

void Installation::addUser(const std::filesystem::path& folder, const std::string& user, const std::string& password)
{
    const std::string name = upperAscii(user);
    if (!isPlainName(name))
        throw OracleError(1935, "missing user or role name");
    if (password.empty())
        throw OracleError(988, "missing or invalid password(s)");
    Connection connection = Connection::openFolder(folder);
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

void Installation::setPassword(const std::filesystem::path& folder, const std::string& user,
                               const std::string& password)
{
    const std::string name = upperAscii(user);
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
    if (sqlite3_changes(connection.get()) == 0)
        throw OracleError(1918, "user '" + name + "' does not exist");
}

void Installation::grantCompany(const std::filesystem::path& folder, const std::string& user, double company)
{
    const std::string name = upperAscii(user);
    Connection connection = Connection::openFolder(folder);
    StatementHandle known(connection.get(), "SELECT 1 FROM main.DBA_USERS WHERE USERNAME = ?1");
    known.bindText(1, name);
    if (!known.step())
        throw OracleError(1918, "user '" + name + "' does not exist");
    known.reset();
    StatementHandle grant(connection.get(),
                          "INSERT OR IGNORE INTO ZORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (?1, ?2)");
    grant.bindText(1, name);
    grant.bindDouble(2, company);
    grant.run();
}

void Installation::setClockOffset(const std::filesystem::path& folder, std::int64_t seconds)
{
    if (!folderHoldsDatabase(folder))
        throw folderNotFound();
    ServerClock::writeOffset(folder, seconds);
}

}  // namespace zorva::erpdb
