#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the sample host was asked to do.
struct HostOptions {
    std::string databaseFolder;  // --db; default: $ZORVA_DB or ./var/erpdb
    std::string user, password;  // --user and its password; default: the installation's
    std::string rolePassword;    // --role-password-file or $ZORVA_ROLE_PASSWORD; default:
                                 // the installation's
    double company = 1;          // --company: the session's current company, which the
                                 // window proposes (0: every company)
    int language = 1;            // --language: 1 Portuguese, 2 Spanish, 3 English
    bool modeless = false;       // --modeless
    std::string modulePath;      // --module; default: beside the host binary
    bool help = false;

    // Batch mode: drive VEN121 without a screen and write the report as PDF.
    bool batch = false;
    char reportType = 'A';      // --type A|S|F
    std::string from, to;       // --from/--to dd/mm/yyyy
    double line = 0;            // --line N (0 = every line)
    bool shipmentDate = false;  // --shipment-date: filter by forecast shipment date
    bool invoiced = false;      // --invoiced: include invoiced orders
    std::string pdf;            // --pdf FILE
    double showSeconds = 0;     // --show SECONDS: show the window and the preview
                                // on the screen for that long instead of printing
    std::string find;           // --find TEXT: find it in the preview instead of printing
    bool thumbnails = false;    // --thumbnails: the preview shows its page thumbnails
};

// Where the database passwords come from; shared by the host's programs.
struct PasswordOptions {
    std::optional<std::string> argument, file, roleFile;  // --password, --password-file, --role-password-file
    bool standardInput = false;                           // --password-stdin
};
// Takes `option` (with its value from `value`) when it is one of the password options.
bool takePasswordOption(const std::string& option, const std::function<const std::string&()>& value,
                        PasswordOptions& passwords);
// Reads the passwords the options name into `user`'s password and the role password
// (the user's from $ZORVA_PASSWORD, the role's from $ZORVA_ROLE_PASSWORD when no option
// names them); warns on stderr about --password. Throws std::invalid_argument.
void readPasswords(const PasswordOptions& passwords, const std::string& program, const std::string& user,
                   std::string& password, std::string& rolePassword);
// The usage lines of the password options.
const char* passwordUsage();

// The value of a numeric option; throws std::invalid_argument naming the option.
double optionNumber(const std::string& option, const std::string& text);
// The value of an option that takes a whole number (a company's code).
double optionWholeNumber(const std::string& option, const std::string& text);

// Throws std::invalid_argument naming `option` when the program may not write `path`
// (core::outputFileRefusal: a link, a read-only file, no regular file, a missing folder), so
// that the run stops before its work. The file itself is written with core::SafeOutputFile,
// which checks again when it puts the file in place.
void requireWritableOutput(const std::string& option, const std::string& path);

// Takes `option` (with its value from `value`) when it is one of the login options both
// programs share: --db, --user, the password options, --company and --language.
template <typename Options>
bool takeLoginOption(const std::string& option, const std::function<const std::string&()>& value, Options& o,
                     PasswordOptions& passwords)
{
    if (option == "--db")
        o.databaseFolder = value();
    else if (option == "--user")
        o.user = value();
    else if (option == "--company")
        o.company = optionWholeNumber(option, value());
    else if (option == "--language")
        o.language = static_cast<int>(optionNumber(option, value()));
    else
        return takePasswordOption(option, value, passwords);
    return true;
}

// Parses the command line; throws std::invalid_argument with a message for the user.
HostOptions parseHostOptions(const std::vector<std::string>& args);
const char* hostUsage();
