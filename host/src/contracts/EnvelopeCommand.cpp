#include "CommandArguments.h"
#include "ContractsCommand.h"

#include <soap/Envelope.h>

#include <ostream>

namespace {

class EnvelopeCommand : public ContractsCommand {
public:
    const char* name() const override { return "envelope"; }
    const char* synopsis() const override { return "envelope INTERFACE OPERATION --json ARGS"; }
    const char* description() const override
    {
        return "Prints the SOAP request envelope of one call. ARGS is a JSON object (or @FILE holding one)\n"
               "whose keys are parameter and member names: decimals and dates as strings, enumerations\n"
               "as their value texts, null for nil; a member left out is not specified and not sent.\n";
    }
    int run(const std::vector<std::string>& arguments, std::ostream& out) override
    {
        const CommandArguments parsed = CommandArguments::parse(arguments, {"json"}, 2);
        const zorva::soap::InterfaceInfo& interface = registeredInterface(parsed.positional[0]);
        zorva::soap::Arguments call =
            jsonArguments(interfaceOperation(interface, parsed.positional[1]), parsed.option("json").value_or("{}"));
        out << zorva::soap::writeRequest(interface, call) << "\n";
        return 0;
    }
};

} // namespace

std::unique_ptr<ContractsCommand> makeEnvelopeCommand()
{
    return std::make_unique<EnvelopeCommand>();
}
