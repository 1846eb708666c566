/*
 * Defines the interfaces command, which prints one tab-separated line per interface in the
 * registry, in the order InvokableRegistry::interfaces() yields them.
 */
#include "ContractLookup.h"
#include "ContractsCommand.h"

#include <soap/Registry.h>

#include <ostream>

namespace zorva::host {

namespace {

class InterfacesCommand : public ContractsCommand {
public:
    InterfacesCommand()
        : ContractsCommand(
              {"interfaces",
               "interfaces",
               "Lists the registered interfaces, one tab-separated line each: unit, interface, message style\n"
               "(document or rpc), encoding, SOAP-action pattern, number of operations. \"wsdl\" tells the\n"
               "rest: SOAP encoding, and the plain-web forms (described, never sent).\n",
               {}})
    {}
    int run(std::ostream& out) override
    {
        // Positional arguments are refused: the command takes none.
        arguments().requirePositionals(0);
        // Any style other than Document is printed as rpc; the other columns are the registry's
        // fields written as they are.
        for (const zorva::soap::InterfaceInfo* i : zorva::soap::InvokableRegistry::interfaces())
            out << i->unit << '\t' << i->name << '\t'
                << (i->style == zorva::soap::MessageStyle::Document ? "document" : "rpc") << '\t' << i->encoding << '\t'
                << i->soapActionPattern << '\t' << i->operationCount << '\n';
        return 0;
    }
};

}  // namespace

std::unique_ptr<ContractsCommand> makeInterfacesCommand()
{
    return std::make_unique<InterfacesCommand>();
}

}  // namespace zorva::host
