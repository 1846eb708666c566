#pragma once

#include <string>
#include <vector>

// What the sample host was asked to do.
struct HostOptions {
    std::string databaseFolder;  // --db; default: $ZORVA_DB or ./var/erpdb
    std::string user, password;  // --user/--password; default: the installation's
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
};

// Parses the command line; throws std::invalid_argument with a message for the user.
HostOptions parseHostOptions(const std::vector<std::string>& args);
const char* hostUsage();
// The value of a numeric option; throws std::invalid_argument naming the option.
double optionNumber(const std::string& option, const std::string& text);
