#include "ContractsCommand.h"

namespace zorva::host {

// One line per command; each command lives in its own file.
const std::vector<zorva::cli::CommandFactory<std::ostream>>& contractsCommands()
{
    static const std::vector<zorva::cli::CommandFactory<std::ostream>> commands = {
        makeInterfacesCommand, makeWsdlCommand,     makeEnvelopeCommand,
        makeCallCommand,       makeFieldMapCommand, makeBankSlipCommand,
    };
    return commands;
}

}  // namespace zorva::host
