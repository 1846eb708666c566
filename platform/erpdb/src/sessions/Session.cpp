#include "erpdb/Session.h"

#include "IniFile.h"
#include "LocalSession.h"
#include "postgres/PgSession.h"

namespace zorva::erpdb {

std::unique_ptr<Session> Session::login(const std::filesystem::path& folder, std::string_view user,
                                        std::string_view password)
{
    // A site whose settings name a server works there; otherwise the folder is the database.
    if (const auto settings = IniFile::read(folder / "installation.ini"))
        if (const std::string server = settings->value("server"); !server.empty())
            return PgSession::open(folder, server, user, password);
    return LocalSession::open(folder, user, password);
}

Session::~Session() = default;

long long Session::execute(std::string_view oracleSql)
{
    const auto statement = prepare(oracleSql);
    statement->execute();
    return statement->rowsAffected();
}

Statement::~Statement() = default;

}  // namespace zorva::erpdb
