/*
 * Turns zorva-dialogs' command line into DialogsOptions and builds its help text. Arguments are
 * read left to right until the first word that is neither a known option nor a "--" option. That
 * word becomes the command, and every later argument is handed to the command unread. Login
 * options go to takeLoginOption first, and passwords are resolved only after the scan, unless help
 * was asked for.
 */
#include "DialogsOptions.h"

#include "DialogCommand.h"
#include "HostOptions.h"

#include <cstdlib>
#include <stdexcept>

DialogsOptions parseDialogsOptions(const std::vector<std::string>& args)
{
    DialogsOptions o;
    PasswordOptions passwords;
    const char* env = std::getenv("ZORVA_DB");
    // A set but empty ZORVA_DB counts as unset and falls back to var/erpdb.
    o.databaseFolder = env && *env ? env : "var/erpdb";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Consumes the next argument by advancing i. An option given last, such as a trailing
        // "--db", throws "--db needs a value".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // Login options are tried before the local ones, so any spelling takeLoginOption accepts
        // never reaches the checks below.
        if (takeLoginOption(a, value, o, passwords))
            continue;
        else if (a == "--batch")
            o.batch = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a.rfind("--", 0) == 0)
            throw std::invalid_argument("unknown option " + a);
        else {
            o.command = a;
            o.commandArguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
    }
    // Returning here skips password reading and the command check, so "--help" alone succeeds.
    if (o.help)
        return o;
    readPasswords(passwords, "zorva-dialogs", o.user, o.password, o.rolePassword);
    if (!o.help && o.command.empty())
        throw std::invalid_argument("no command given");
    // The language range is checked only after passwords are read, so a bad --language still asks
    // for passwords first.
    if (o.language < 1 || o.language > 3)
        throw std::invalid_argument("--language must be 1, 2 or 3");
    return o;
}

std::string dialogsUsage()
{
    std::string text = "Usage: zorva-dialogs [options] COMMAND [arguments]\n"
                       "Opens the VEN121 module's dialogs on an ERP database, in a real window or, with\n"
                       "--batch, answered by a script without a screen, and prints what they show.\n"
                       "\n"
                       "  --db DIR            ERP database folder (default: $ZORVA_DB, else ./var/erpdb)\n"
                       "" +
                       std::string(passwordUsage()) +
                       "  --company N         the session's current company (default 1), a whole number\n"
                       "  --language N        1 Portuguese, 2 Spanish, 3 English (default 1)\n"
                       "  --batch             no screen: the windows are answered by a script; a message\n"
                       "                      box the command did not expect ends the run with exit 1\n"
                       "  --help              this text; COMMAND --help: the command's own\n"
                       "\n"
                       "Commands:\n";
    // Each factory builds a throwaway command instance only to read its synopsis. Lines follow
    // dialogCommands' order.
    for (const auto& make : dialogCommands()) {
        const auto command = make();
        text += "  " + std::string(command->synopsis()) + "\n";
    }
    return text;
}
