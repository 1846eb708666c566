#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zorva::erpdb::cli {

class CommandLine;

// zorva-erpdb: creates an ERP database folder with sample data, tells what one holds and
// runs Oracle SQL on it. Results go to `out`, messages and errors to `err`.
class CliApplication {
public:
    CliApplication(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    // The arguments after the program name. Returns the exit status: 0 done, 1 the
    // database refused (the ORA message is on err), 2 wrong use (a usage line on err).
    int run(const std::vector<std::string>& arguments);

private:
    int runInit(const CommandLine& line);
    int runSummary(const CommandLine& line);
    int runSql(const CommandLine& line);
    int printHelp(const std::string& command);

    std::ostream& m_out;
    std::ostream& m_err;
};

}  // namespace zorva::erpdb::cli
