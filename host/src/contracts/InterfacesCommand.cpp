#include "CommandArguments.h"
#include "ContractsCommand.h"

#include <soap/Registry.h>

#include <ostream>

namespace {

class InterfacesCommand : public ContractsCommand {
public:
    const char* name() const override { return "interfaces"; }
    const char* synopsis() const override { return "interfaces"; }
    const char* description() const override
    {
        return "Lists the registered interfaces, one tab-separated line each: unit, interface, message style,\n"
               "encoding, SOAP-action pattern, number of operations.\n";
    }
    int run(const std::vector<std::string>& arguments, std::ostream& out) override
    {
        CommandArguments::parse(arguments, {}, 0);
        for (const zorva::soap::InterfaceInfo* i : zorva::soap::InvokableRegistry::interfaces())
            out << i->unit << '\t' << i->name << '\t'
                << (i->style == zorva::soap::MessageStyle::Document ? "document" : "rpc") << '\t' << i->encoding
                << '\t' << i->soapActionPattern << '\t' << i->operationCount << '\n';
        return 0;
    }
};

} // namespace

std::unique_ptr<ContractsCommand> makeInterfacesCommand()
{
    return std::make_unique<InterfacesCommand>();
}
