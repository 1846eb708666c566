#include "ContractsCommand.h"

// One line per command; each command lives in its own file.
const std::vector<ContractsCommandFactory>& contractsCommands()
{
    static const std::vector<ContractsCommandFactory> commands = {
        makeInterfacesCommand,
        makeWsdlCommand,
        makeEnvelopeCommand,
        makeCallCommand,
        makeFieldMapCommand,
        makeBankSlipCommand,
    };
    return commands;
}

std::unique_ptr<ContractsCommand> makeContractsCommand(const std::string& name)
{
    for (const ContractsCommandFactory make : contractsCommands())
        if (auto command = make(); name == command->name())
            return command;
    return nullptr;
}
