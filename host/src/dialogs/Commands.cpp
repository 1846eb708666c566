#include "DialogCommand.h"

namespace zorva::host {

// One line per command; each command lives in its own file.
const std::vector<zorva::cli::CommandFactory<Workbench>>& dialogCommands()
{
    static const std::vector<zorva::cli::CommandFactory<Workbench>> commands = {
        makeErrorCommand, makePostCommand, makeConsultCommand, makeExportCommand, makeSearchCommand,
    };
    return commands;
}

}  // namespace zorva::host
