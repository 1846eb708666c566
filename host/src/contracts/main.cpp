// zorva-contracts: the SOAP client contracts the module registers, for integrators: list
// the interfaces, write a WSDL, show a request envelope, call an operation; and the
// bank-slip field map with the payload it builds from a record.

#include "ContractsCommand.h"

#include <directory/DirectoryContracts.h>
#include <freight/FreightContracts.h>
#include <routes/RouteContracts.h>
#include <soap/Errors.h>
#include <transport/TransportContracts.h>

#include <QCoreApplication>

#include <iostream>

namespace {

void usage(std::ostream& out)
{
    out << "Usage: zorva-contracts COMMAND [ARGUMENTS] (COMMAND --help for each)\n\nCommands:\n";
    for (const ContractsCommandFactory make : contractsCommands())
        out << "  " << make()->synopsis() << "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
        usage(arguments.empty() ? std::cerr : std::cout);
        return arguments.empty() ? 2 : 0;
    }
    const auto command = makeContractsCommand(arguments[0]);
    if (!command) {
        std::cerr << "zorva-contracts: unknown command " << arguments[0] << "\n";
        usage(std::cerr);
        return 2;
    }
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    for (const std::string& argument : rest)
        if (argument == "--help" || argument == "-h") {
            std::cout << "Usage: zorva-contracts " << command->synopsis() << "\n" << command->description();
            return 0;
        }
    zorva::contracts::registerTransportContracts();
    zorva::contracts::registerRouteContracts();
    zorva::contracts::registerFreightContracts();
    zorva::contracts::registerDirectoryContracts();
    try {
        return command->run(rest, std::cout);
    } catch (const std::invalid_argument& e) {
        std::cerr << "zorva-contracts: " << e.what() << "\nUsage: zorva-contracts " << command->synopsis() << "\n";
        return 2;
    } catch (const zorva::soap::SoapFault& fault) {
        std::cerr << "fault: " << fault.code() << ": " << fault.text() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "zorva-contracts: " << e.what() << "\n";
        return 1;
    }
}
