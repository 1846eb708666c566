/*
 * Defines the envelope command, which resolves an interface and operation by name, fills the
 * operation's arguments from --json, masks any credential the caller gave, and prints the SOAP
 * request that writeRequest builds from them.
 */
#include "ContractLookup.h"
#include "ContractsCommand.h"

#include <soap/Envelope.h>
#include <soap/Json.h>

#include <QJsonObject>

#include <ostream>

namespace zorva::host {

namespace {

class EnvelopeCommand : public ContractsCommand {
public:
    EnvelopeCommand()
        : ContractsCommand(
              {"envelope",
               "envelope INTERFACE OPERATION --json ARGS",
               "Prints the SOAP request envelope of one call. ARGS is a JSON object (or @FILE holding one)\n"
               "whose keys are parameter and member names: decimals and dates as strings, enumerations\n"
               "as their value texts, null for nil; a member left out is not specified and not sent.\n"
               "A credential parameter (the route-planning Senha) is shown as ********.\n",
               {jsonOption()}})
    {}
    int run(std::ostream& out) override
    {
        arguments().requirePositionals(2);
        const std::vector<std::string>& positional = arguments().positionals();
        const zorva::soap::InterfaceInfo& interface = registeredInterface(positional[0]);
        zorva::soap::Arguments call =
            jsonArguments(interfaceOperation(interface, positional[1]), arguments().value(jsonOption()).value_or("{}"));
        // The envelope is for reading and may be pasted anywhere: credentials are masked.
        QJsonObject masked;
        // Only secret fields the JSON actually specified are masked, so an unspecified credential
        // stays unspecified and is still left out of the envelope.
        for (zorva::soap::Field& field : call.fields())
            if (field.info().secret() && field.specified())
                masked.insert(QString::fromUtf8(field.info().name), QStringLiteral("********"));
        // Applying the masked object after the real arguments overwrites just those fields, by
        // name, with ********, leaving every other field as given.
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

}  // namespace zorva::host
