#pragma once

#include <cli/Command.h>

#include <vector>

namespace zorva::host {

class Workbench;

// One command of zorva-dialogs. A command lives in its own file and is listed once in
// Commands.cpp; it takes its arguments, opens its dialog through the workbench and prints
// what the dialog showed, one "KEY: value" line at a time.
using DialogCommand = zorva::cli::Command<Workbench>;

// Every command, in the order the help lists them.
const std::vector<zorva::cli::CommandFactory<Workbench>>& dialogCommands();

std::unique_ptr<DialogCommand> makeErrorCommand();
std::unique_ptr<DialogCommand> makePostCommand();
std::unique_ptr<DialogCommand> makeConsultCommand();
std::unique_ptr<DialogCommand> makeExportCommand();
std::unique_ptr<DialogCommand> makeSearchCommand();

}  // namespace zorva::host
