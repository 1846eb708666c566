#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zorva::erpdb::pg {

// Creates the ERP in the server's database that `url` names, logged in as the URL's user
// (who may create roles, schemas and the orafce extension): the ERP's schemas, tables,
// views and routines, owned by the role zorva_owner; the role ZORVA_USER with the rights
// the ERP's users get through it; the operator as a login role that may enable it. The
// passwords reach the server only as SCRAM verifiers. Throws ORA-01501 when the database
// already holds the ERP.
void createErp(const std::string& url, const std::string& operatorUser, const std::string& operatorPassword,
               const std::string& rolePassword);

// Copies every ERP table of the embedded database in `folder` to the server's ERP, which
// holds no rows yet; the embedded database's other users become login roles without a
// password (nobody logs in as them until an administrator gives one).
void copyTables(const std::filesystem::path& folder, const std::string& url);

// libpq's password file (PGPASSFILE, else ~/.pgpass): the password it holds for `user` on
// the server `url` names, and a new line for one.
std::optional<std::string> storedPassword(const std::string& url, const std::string& user);
void storePassword(const std::string& url, const std::string& user, const std::string& password);

}  // namespace zorva::erpdb::pg
