/*
 * Implements the wsdl command of zorva-contracts. It takes exactly one interface name and looks
 * the interface up among the registered contracts, which main registers before any command runs.
 * It then writes that interface's WSDL document to the output stream. The service address is the
 * --endpoint value, or the placeholder address followed by the name.
 */
#include "ContractLookup.h"
#include "ContractsCommand.h"

#include <soap/Wsdl.h>

#include <ostream>

namespace zorva::host {

namespace {

// The service's addresses are not part of the contracts; this one only fills the
// WSDL's required soap:address until the caller names the real endpoint.
constexpr const char* placeholderEndpoint = "http://localhost/";

const zorva::cli::Option endpoint{{"endpoint"}, "URL", "the service address (default http://localhost/INTERFACE)"};

class WsdlCommand : public ContractsCommand {
public:
    WsdlCommand()
        : ContractsCommand({"wsdl",
                            "wsdl INTERFACE [--endpoint URL]",
                            "Prints a WSDL 1.1 document (document/literal, SOAP 1.1) of the interface, with the XML\n"
                            "schema of every type its operations use. --endpoint sets the service address\n"
                            "(default http://localhost/ followed by the interface name).\n",
                            {endpoint}})
    {}
    int run(std::ostream& out) override
    {
        arguments().requirePositionals(1);
        const std::string& name = arguments().positionals().front();
        const zorva::soap::InterfaceInfo& interface = registeredInterface(name);
        out << zorva::soap::writeWsdl(interface, arguments().value(endpoint).value_or(placeholderEndpoint + name));
        return 0;
    }
};

}  // namespace

std::unique_ptr<ContractsCommand> makeWsdlCommand()
{
    return std::make_unique<WsdlCommand>();
}

}  // namespace zorva::host
