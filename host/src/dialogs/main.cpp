// zorva-dialogs: a workbench for the module's dialogs. It links the module's layers,
// logs in as the ERP host does, runs the module's load and DBSync steps and then one
// command that opens a dialog.

#include "DialogCommand.h"
#include "DialogsOptions.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "Workbench.h"

#include <module/ModuleLifecycle.h>

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

bool haveDisplay()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
}

HostOptions sessionOptions(const DialogsOptions& options)
{
    HostOptions host;
    host.databaseFolder = options.databaseFolder;
    host.user = options.user;
    host.password = options.password;
    host.rolePassword = options.rolePassword;
    host.company = options.company;
    host.language = options.language;
    return host;
}

int run(const DialogsOptions& options, DialogCommand& command, int argc, char** argv)
{
    if (options.batch && !haveDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!options.batch && !haveDisplay()) {
        std::cerr << "zorva-dialogs: there is no display to show the dialogs on; use --batch.\n";
        return 2;
    }
    // The sample installation is Brazilian: numbers and dates as a pt_BR desktop shows them.
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    QApplication app(argc, argv);
    const std::string folder = std::filesystem::absolute(options.databaseFolder).string();
    setenv("ZORVA_INSTALLATION", folder.c_str(), 0);

    HostSession host(sessionOptions(options));
    host.writeHandoffRows();
    zorva::module::Load();
    struct Release {
        ~Release()
        {
            zorva::module::Release();
            zorva::module::Unload();
        }
    } releaseAtTheEnd;
    zorva::module::Synchronize(&host.session());

    Workbench bench(options.batch, std::cout);
    const int status = command.run(bench);
    const QStringList unexpected = bench.unexpectedMessages();
    for (const QString& message : unexpected)
        std::cerr << message.toStdString() << "\n";
    return unexpected.isEmpty() ? status : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const DialogsOptions options = parseDialogsOptions({argv + 1, argv + argc});
        if (options.help && options.command.empty()) {
            std::cout << dialogsUsage();
            return 0;
        }
        const auto command = makeDialogCommand(options.command);
        if (!command)
            throw std::invalid_argument("unknown command " + options.command);
        const std::vector<std::string>& arguments = options.commandArguments;
        if (options.help || std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
            std::cout << "Usage: zorva-dialogs [options] " << command->synopsis() << "\n" << command->description();
            return 0;
        }
        command->parse(arguments);
        return run(options, *command, argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "zorva-dialogs: " << e.what() << "\n"
                  << "Try 'zorva-dialogs --help'.\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "zorva-dialogs: " << e.what() << "\n";
        return 1;
    }
}
