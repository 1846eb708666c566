#pragma once

#include "cli/Arguments.h"

#include <iosfwd>
#include <string>
#include <vector>

// The options several programs share, each spelt, read and described once.
namespace zorva::cli::shared {

const Option& database();          // --db DIR
const Option& user();              // --user U
const Option& passwordFile();      // --password-file F
const Option& passwordStdin();     // --password-stdin
const Option& password();          // --password P
const Option& rolePasswordFile();  // --role-password-file F
const Option& company();           // --company N
const Option& language();          // --language N

// The user and the password sources.
std::vector<Option> userOptions();
// The login of the programs that act as the ERP host: database folder, user, password
// sources, company and language.
std::vector<Option> loginOptions();

// --db, else $ZORVA_DB, else ./var/erpdb.
std::string databaseFolder(const Arguments& arguments);
// --company as a whole number (default 1); --language 1 to 3 (default 1).
double companyCode(const Arguments& arguments);
int languageCode(const Arguments& arguments);

// Who logs in: empty user and passwords leave them to the installation's settings.
struct Credentials {
    std::string user, password, rolePassword;
};
// The user's password from --password-file, --password-stdin or --password (which is
// warned about on `err`), else from $ZORVA_PASSWORD when --user is given; the role's from
// --role-password-file, else $ZORVA_ROLE_PASSWORD. Throws UsageError for more than one
// source, an unreadable or empty password, and a user without a password or the reverse.
Credentials readCredentials(const Arguments& arguments, const std::string& program, std::istream& in,
                            std::ostream& err);

}  // namespace zorva::cli::shared
