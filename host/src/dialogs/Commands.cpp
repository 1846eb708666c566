#include "DialogCommand.h"

// One line per command; each command lives in its own file.
const std::vector<DialogCommandFactory>& dialogCommands()
{
    static const std::vector<DialogCommandFactory> commands = {
        makeErrorCommand,
        makePostCommand,
        makeConsultCommand,
        makeExportCommand,
        makeSearchCommand,
    };
    return commands;
}

std::unique_ptr<DialogCommand> makeDialogCommand(const std::string& name)
{
    for (const DialogCommandFactory make : dialogCommands())
        if (auto command = make(); name == command->name())
            return command;
    return nullptr;
}
