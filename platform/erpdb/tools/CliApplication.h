#pragma once

#include <cli/Command.h>

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace zorva::erpdb::cli {

// zorva-erpdb: creates an ERP database folder with sample data, tells what one holds and
// runs Oracle SQL on it, sets users' passwords. Passwords asked for are read from `in`,
// results go to `out`, messages and errors to `err`.
class CliApplication {
public:
    CliApplication(std::istream& in, std::ostream& out, std::ostream& err) : m_in(in), m_out(out), m_err(err) {}

    // The arguments after the program name. Returns the exit status: 0 done, 1 the
    // database refused (the ORA message is on err), 2 wrong use (a usage line on err).
    int run(const std::vector<std::string>& arguments);

    // The program's command line and its commands.
    static const ::zorva::cli::CommandDefinition& commandLine();
    static const std::vector<::zorva::cli::CommandFactory<CliApplication>>& commands();

private:
    int runInit(const ::zorva::cli::Arguments& line);
    int runSummary(const ::zorva::cli::Arguments& line);
    int runSql(const ::zorva::cli::Arguments& line);
    int runPassword(const ::zorva::cli::Arguments& line);
    int printHelp(const std::string& command);

    std::istream& m_in;
    std::ostream& m_out;
    std::ostream& m_err;
};

}  // namespace zorva::erpdb::cli
