// zorva-host: a sample ERP host for the VEN121 module.

#include "BatchDriver.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "ModuleLibrary.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdlib>
#include <filesystem>
#include <iostream>

using namespace zorva::host;

namespace {

// The sample installation is Brazilian: numbers and dates as a pt_BR desktop shows them.
void useBrazilianFormats()
{
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
}

bool haveDisplay()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
}

// Drives VEN121 without a screen and writes the report as PDF.
int runBatch(const HostOptions& options, int argc, char** argv)
{
    if (options.showSeconds > 0 && !haveDisplay()) {
        std::cerr << "zorva-host: --show needs a display (DISPLAY, e.g. under Xvfb)\n";
        return 2;
    }
    if (!haveDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    useBrazilianFormats();
    QApplication app(argc, argv);
    BatchDriver driver(options);
    const std::string folder = std::filesystem::absolute(options.databaseFolder).string();
    setenv("ZORVA_INSTALLATION", folder.c_str(), 0);

    HostSession host(options);
    host.writeHandoffRows();
    ModuleLibrary module(options.modulePath.empty() ? ModuleLibrary::defaultPath() : options.modulePath);
    driver.install();
    module.DBSync(0, &host.session(), 0);
    module.Ex_F_RPrevisaoEmbarqueV2(0, 1);
    module.LibExit();
    driver.uninstall();

    for (const QString& failure : driver.failures())
        std::cerr << failure.toStdString() << "\n";
    if (!driver.failures().isEmpty())
        return 1;
    if (options.showSeconds > 0 || !options.find.empty()) {
        if (driver.previewed())
            return 0;
        std::cerr << "zorva-host: the preview was not shown\n";
        return 1;
    }
    if (!driver.printed() || !QFileInfo::exists(QString::fromStdString(options.pdf))) {
        std::cerr << "zorva-host: the report was not printed\n";
        return 1;
    }
    std::cout << "PDF written to " << std::filesystem::absolute(options.pdf).string() << "\n";
    return 0;
}

int run(const HostOptions& options, int argc, char** argv)
{
    if (options.batch)
        return runBatch(options, argc, argv);
    if (!haveDisplay()) {
        std::cerr << "zorva-host: there is no display to show VEN121 on.\n"
                     "Run it in batch mode instead, for example:\n"
                     "  zorva-host --db "
                  << options.databaseFolder
                  << " --batch --type A --from 01/03/2024 --to 31/03/2024 --pdf forecast.pdf\n";
        return 2;
    }
    useBrazilianFormats();
    QApplication app(argc, argv);
    // The module finds the installation's settings here, as every ERP program does.
    const std::string folder = std::filesystem::absolute(options.databaseFolder).string();
    setenv("ZORVA_INSTALLATION", folder.c_str(), 0);

    HostSession host(options);
    host.writeHandoffRows();
    ModuleLibrary module(options.modulePath.empty() ? ModuleLibrary::defaultPath() : options.modulePath);
    module.DBSync(0, &host.session(), 0);
    module.Ex_F_RPrevisaoEmbarqueV2(0, options.modeless ? 0 : 1);
    if (options.modeless)
        app.exec();
    module.LibExit();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    namespace cli = zorva::cli;
    const cli::CommandDefinition& program = hostCommandLine();
    try {
        const cli::Arguments arguments = cli::Arguments::parse({argv + 1, argv + argc}, program.options);
        if (arguments.helpRequested() || arguments.versionRequested()) {
            std::cout << (arguments.helpRequested() ? cli::programHelp(program, {}) : cli::versionText(program.name));
            return cli::Done;
        }
        return run(hostOptions(arguments), argc, argv);
    } catch (const std::invalid_argument& e) {
        return cli::reportUsageError(std::cerr, program, nullptr, e.what());
    } catch (const std::exception& e) {
        std::cerr << "zorva-host: " << e.what() << "\n";
        return cli::Failed;
    }
}
