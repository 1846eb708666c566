#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// One command of zorva-contracts. A command lives in its own file and is listed once in
// Commands.cpp.
class ContractsCommand {
public:
    virtual ~ContractsCommand() = default;

    virtual const char* name() const = 0;
    // The command line, e.g. "wsdl INTERFACE [--endpoint URL]".
    virtual const char* synopsis() const = 0;
    // What the command does and prints; shown by "COMMAND --help".
    virtual const char* description() const = 0;
    // Throws std::invalid_argument for wrong arguments (exit status 2) and the run time's
    // errors for everything else. Returns the exit status.
    virtual int run(const std::vector<std::string>& arguments, std::ostream& out) = 0;
};

using ContractsCommandFactory = std::unique_ptr<ContractsCommand> (*)();

// Every command, in the order the help lists them.
const std::vector<ContractsCommandFactory>& contractsCommands();
// nullptr when there is no command of that name.
std::unique_ptr<ContractsCommand> makeContractsCommand(const std::string& name);

std::unique_ptr<ContractsCommand> makeInterfacesCommand();
std::unique_ptr<ContractsCommand> makeWsdlCommand();
std::unique_ptr<ContractsCommand> makeEnvelopeCommand();
std::unique_ptr<ContractsCommand> makeCallCommand();
std::unique_ptr<ContractsCommand> makeFieldMapCommand();
std::unique_ptr<ContractsCommand> makeBankSlipCommand();
