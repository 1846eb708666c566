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
        return "Lists the registered interfaces, one tab-separated line each: unit, interface, message style\n"
               "(document, rpc, or rpc/encoded for SOAP encoding), encoding, SOAP-action pattern, number of\n"
               "operations, binding (soap, or http-get and http-post for the plain-web forms, which are\n"
               "described but never sent).\n";
    }
    int run(const std::vector<std::string>& arguments, std::ostream& out) override
    {
        CommandArguments::parse(arguments, {}, 0);
        for (const zorva::soap::InterfaceInfo* i : zorva::soap::InvokableRegistry::interfaces())
            out << i->unit << '\t' << i->name << '\t'
                << (i->style == zorva::soap::MessageStyle::Document ? "document" : "rpc")
                << (i->use == zorva::soap::Use::Encoded ? "/encoded" : "") << '\t' << i->encoding << '\t'
                << i->soapActionPattern << '\t' << i->operationCount << '\t' << zorva::soap::bindingName(i->binding)
                << '\n';
        return 0;
    }
};

} // namespace

std::unique_ptr<ContractsCommand> makeInterfacesCommand()
{
    return std::make_unique<InterfacesCommand>();
}
