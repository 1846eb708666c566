#pragma once

#include <cli/Arguments.h>
#include <cli/Command.h>

#include <string>
#include <vector>

namespace zorva::host {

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

// The login the host's programs share (cli::shared::loginOptions): the database folder, the
// user with the passwords read from the sources given, the company and the language.
// Throws cli::UsageError.
HostOptions loginOptions(const zorva::cli::Arguments& arguments, const std::string& program);

// zorva-host's command line.
const zorva::cli::CommandDefinition& hostCommandLine();
// The options of parsed arguments; throws cli::UsageError with a message for the user.
HostOptions hostOptions(const zorva::cli::Arguments& arguments);

}  // namespace zorva::host
