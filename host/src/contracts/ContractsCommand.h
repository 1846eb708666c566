#pragma once

#include <cli/Command.h>

#include <iosfwd>
#include <vector>

namespace zorva::host {

// One command of zorva-contracts, printing on its output stream. A command lives in its own
// file and is listed once in Commands.cpp.
using ContractsCommand = zorva::cli::Command<std::ostream>;

// Every command, in the order the help lists them.
const std::vector<zorva::cli::CommandFactory<std::ostream>>& contractsCommands();

std::unique_ptr<ContractsCommand> makeInterfacesCommand();
std::unique_ptr<ContractsCommand> makeWsdlCommand();
std::unique_ptr<ContractsCommand> makeEnvelopeCommand();
std::unique_ptr<ContractsCommand> makeCallCommand();
std::unique_ptr<ContractsCommand> makeFieldMapCommand();
std::unique_ptr<ContractsCommand> makeBankSlipCommand();

}  // namespace zorva::host
