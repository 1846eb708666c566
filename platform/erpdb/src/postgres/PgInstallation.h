#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zorva::erpdb::pg {

// Creates the ERP in the server's database that `url` names, logged in as the URL's user
// (who may create roles, schemas and the orafce extension): the ERP's schemas, tables,
// views and routines, owned by the role zorva_owner; the role ZORVA_USER with the rights
// the ERP's users get through it; the operator as a login role that may enable it. The
// passwords reach the server only as SCRAM verifiers. With `rowsFrom`, the tables of that
// embedded database are copied in. All or nothing: throws ORA-01501 when the database
// already holds the ERP, and a failure leaves the server as it was.
void createErp(const std::string& url, const std::string& operatorUser, const std::string& operatorPassword,
               const std::string& rolePassword, const std::filesystem::path& rowsFrom = {});

// libpq's password file (PGPASSFILE, else ~/.pgpass): the password it holds for `user` on
// the server `url` names, and a new line for one.
std::optional<std::string> storedPassword(const std::string& url, const std::string& user);
void storePassword(const std::string& url, const std::string& user, const std::string& password);

}  // namespace zorva::erpdb::pg
