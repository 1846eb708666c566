#pragma once

#include <memory>
#include <string>
#include <vector>

class Workbench;

// One command of zorva-dialogs. A command lives in its own file and is listed once in
// Commands.cpp; it reads its arguments, opens its dialog through the workbench and prints
// what the dialog showed, one "KEY: value" line at a time.
class DialogCommand {
public:
    virtual ~DialogCommand() = default;

    virtual const char* name() const = 0;
    // The command line, e.g. "error TEXT [--copy FILE]".
    virtual const char* synopsis() const = 0;
    // What the command does and prints; shown by "COMMAND --help".
    virtual const char* description() const = 0;
    // Throws std::invalid_argument with a message for the user.
    virtual void parse(const std::vector<std::string>& arguments) = 0;
    // The program's exit status.
    virtual int run(Workbench& bench) = 0;
};

using DialogCommandFactory = std::unique_ptr<DialogCommand> (*)();

// Every command, in the order the help lists them.
const std::vector<DialogCommandFactory>& dialogCommands();
// nullptr when there is no command of that name.
std::unique_ptr<DialogCommand> makeDialogCommand(const std::string& name);

std::unique_ptr<DialogCommand> makeErrorCommand();
std::unique_ptr<DialogCommand> makePostCommand();
std::unique_ptr<DialogCommand> makeConsultCommand();
std::unique_ptr<DialogCommand> makeExportCommand();
std::unique_ptr<DialogCommand> makeSearchCommand();
