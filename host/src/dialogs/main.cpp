// zorva-dialogs: a workbench for the module's dialogs. It links the module's layers,
// logs in as the ERP host does, runs the module's load and DBSync steps and then one
// command that opens a dialog.

#include "DialogCommand.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "Workbench.h"

#include <cli/SharedOptions.h>
#include <module/ModuleLifecycle.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <iostream>

using namespace zorva::host;

namespace {

bool haveDisplay()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
}

namespace cli = zorva::cli;

const cli::Option batch{{"batch"},
                        "",
                        "no screen: the windows are answered by a script; a message\n"
                        "box the command did not expect ends the run with exit 1"};

const cli::CommandDefinition& dialogsCommandLine()
{
    static const cli::CommandDefinition definition = [] {
        cli::CommandDefinition program{"zorva-dialogs",
                                 "[options] COMMAND [arguments]",
                                 "Opens the VEN121 module's dialogs on an ERP database, in a real window or, with\n"
                                 "--batch, answered by a script without a screen, and prints what they show.\n",
                                 cli::shared::loginOptions(),
                                 {}};
        program.options.push_back(batch);
        return program;
    }();
    return definition;
}

int run(const HostOptions& options, bool batch, DialogCommand& command, int argc, char** argv)
{
    if (batch && !haveDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!batch && !haveDisplay()) {
        std::cerr << "zorva-dialogs: there is no display to show the dialogs on; use --batch.\n";
        return 2;
    }
    // The sample installation is Brazilian: numbers and dates as a pt_BR desktop shows them.
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    QApplication app(argc, argv);
    const std::string folder = std::filesystem::absolute(options.databaseFolder).string();
    setenv("ZORVA_INSTALLATION", folder.c_str(), 0);

    HostSession host(options);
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

    Workbench bench(batch, std::cout);
    const int status = command.run(bench);
    const QStringList unexpected = bench.unexpectedMessages();
    for (const QString& message : unexpected)
        std::cerr << message.toStdString() << "\n";
    return unexpected.isEmpty() ? status : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const cli::CommandDefinition& program = dialogsCommandLine();
    cli::Invocation<Workbench> invocation =
        cli::readCommandLine(program, dialogCommands(), {argv + 1, argv + argc}, std::cout, std::cerr);
    if (!invocation.command)
        return invocation.exitStatus;
    try {
        const HostOptions options = loginOptions(invocation.options, program.name);
        return run(options, invocation.options.isSet(batch), *invocation.command, argc, argv);
    } catch (const std::invalid_argument& e) {
        return cli::reportUsageError(std::cerr, program, &invocation.command->definition(), e.what());
    } catch (const std::exception& e) {
        std::cerr << "zorva-dialogs: " << e.what() << "\n";
        return cli::Failed;
    }
}
