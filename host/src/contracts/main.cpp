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

using namespace zorva::host;

int main(int argc, char** argv)
{
    namespace cli = zorva::cli;
    QCoreApplication app(argc, argv);
    static const cli::CommandDefinition program{
        "zorva-contracts",
        "COMMAND [ARGUMENTS]",
        "The SOAP client contracts the module registers, for integrators: lists the interfaces,\n"
        "writes a WSDL, shows a request envelope, calls an operation; and the bank-slip field\n"
        "map with the payload it builds from a record.\n",
        {},
        {}};
    cli::Invocation<std::ostream> invocation =
        cli::readCommandLine(program, contractsCommands(), {argv + 1, argv + argc}, std::cout, std::cerr);
    if (!invocation.command)
        return invocation.exitStatus;
    zorva::contracts::registerTransportContracts();
    zorva::contracts::registerRouteContracts();
    zorva::contracts::registerFreightContracts();
    zorva::contracts::registerDirectoryContracts();
    try {
        return invocation.command->run(std::cout);
    } catch (const std::invalid_argument& e) {
        return cli::reportUsageError(std::cerr, program, &invocation.command->definition(), e.what());
    } catch (const zorva::soap::SoapFault& fault) {
        std::cerr << "fault: " << fault.code() << ": " << fault.text() << "\n";
        return cli::Failed;
    } catch (const std::exception& e) {
        std::cerr << "zorva-contracts: " << e.what() << "\n";
        return cli::Failed;
    }
}
