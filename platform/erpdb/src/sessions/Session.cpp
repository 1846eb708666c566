#include "erpdb/Session.h"

#include "LocalSession.h"

namespace zorva::erpdb {

std::unique_ptr<Session> Session::login(const std::filesystem::path& folder, std::string_view user,
                                        std::string_view password)
{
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
