#include "CommandArguments.h"
#include "ContractsCommand.h"

#include <soap/Envelope.h>
#include <soap/Json.h>

#include <QJsonObject>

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
               "as their value texts, null for nil; a member left out is not specified and not sent.\n"
               "A credential parameter (the route-planning Senha) is shown as ********.\n";
    }
    int run(const std::vector<std::string>& arguments, std::ostream& out) override
    {
        const CommandArguments parsed = CommandArguments::parse(arguments, {"json"}, 2);
        const zorva::soap::InterfaceInfo& interface = registeredInterface(parsed.positional[0]);
        zorva::soap::Arguments call =
            jsonArguments(interfaceOperation(interface, parsed.positional[1]), parsed.option("json").value_or("{}"));
        // The envelope is for reading and may be pasted anywhere: credentials are masked.
        QJsonObject masked;
        for (zorva::soap::Field& field : call.fields())
            if (field.info().secret() && field.specified())
                masked.insert(QString::fromUtf8(field.info().name), QStringLiteral("********"));
        zorva::soap::argumentsFromJson(call, masked);
        out << zorva::soap::writeRequest(interface, call) << "\n";
        return 0;
    }
};

}  // namespace

std::unique_ptr<ContractsCommand> makeEnvelopeCommand()
{
    return std::make_unique<EnvelopeCommand>();
}
