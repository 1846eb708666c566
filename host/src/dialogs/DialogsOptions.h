#pragma once

#include <string>
#include <vector>

// What zorva-dialogs was asked to do: the session's options, then a command and its own
// arguments (every argument after the command's name belongs to the command).
struct DialogsOptions {
    std::string databaseFolder;  // --db; default: $ZORVA_DB or ./var/erpdb
    std::string user, password;  // --user and its password; default: the installation's
    std::string rolePassword;    // default: the installation's
    double company = 1;          // --company: the session's current company
    int language = 1;            // --language: 1 Portuguese, 2 Spanish, 3 English
    bool batch = false;          // --batch: answer the windows from a script, no screen
    bool help = false;
    std::string command;
    std::vector<std::string> commandArguments;
};

// Throws std::invalid_argument with a message for the user.
DialogsOptions parseDialogsOptions(const std::vector<std::string>& args);
// The program's help, with one line per command.
std::string dialogsUsage();
