#include "CommandArguments.h"
#include "ContractsCommand.h"

#include <soap/Wsdl.h>

#include <ostream>

namespace {

// The service's addresses are not part of the contracts; this one only fills the
// WSDL's required soap:address until the caller names the real endpoint.
constexpr const char* placeholderEndpoint = "http://localhost/";

class WsdlCommand : public ContractsCommand {
public:
    const char* name() const override { return "wsdl"; }
    const char* synopsis() const override { return "wsdl INTERFACE [--endpoint URL]"; }
    const char* description() const override
    {
        return "Prints a WSDL 1.1 document (document/literal, SOAP 1.1) of the interface, with the XML\n"
               "schema of every type its operations use. --endpoint sets the service address\n"
               "(default http://localhost/ followed by the interface name).\n";
    }
    int run(const std::vector<std::string>& arguments, std::ostream& out) override
    {
        const CommandArguments parsed = CommandArguments::parse(arguments, {"endpoint"}, 1);
        const zorva::soap::InterfaceInfo& interface = registeredInterface(parsed.positional[0]);
        out << zorva::soap::writeWsdl(interface,
                                      parsed.option("endpoint").value_or(placeholderEndpoint + parsed.positional[0]));
        return 0;
    }
};

}  // namespace

std::unique_ptr<ContractsCommand> makeWsdlCommand()
{
    return std::make_unique<WsdlCommand>();
}
