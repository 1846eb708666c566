#include "CommandArguments.h"
#include "ContractsCommand.h"

#include <soap/Json.h>
#include <soap/Proxy.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace {

class CallCommand : public ContractsCommand {
public:
    const char* name() const override { return "call"; }
    const char* synopsis() const override
    {
        return "call INTERFACE OPERATION --json ARGS --endpoint URL [--timeout S] [--cacert FILE]";
    }
    const char* description() const override
    {
        return "Calls one operation and prints its result as JSON. ARGS as for \"envelope\". URL is an\n"
               "http:// or https:// address; a user and password in it are sent as Basic authorization\n"
               "and never shown. An https server's certificate must be signed by an authority the\n"
               "system trusts, or by one in the PEM FILE of --cacert (a private authority; the system's\n"
               "store is then not used), and name the host. http_proxy, https_proxy and no_proxy apply.\n"
               "Redirects are not followed. The call ends within S seconds (default 30). A SOAP Fault\n"
               "is printed as \"fault: CODE: TEXT\" on standard error, with exit status 1.\n";
    }
    int run(const std::vector<std::string>& arguments, std::ostream& out) override
    {
        const CommandArguments parsed =
            CommandArguments::parse(arguments, {"json", "endpoint", "timeout", "cacert"}, 2);
        const auto endpoint = parsed.option("endpoint");
        if (!endpoint)
            throw std::invalid_argument("call needs --endpoint URL");
        double seconds = 30;
        if (const auto timeout = parsed.option("timeout")) {
            try {
                seconds = std::stod(*timeout);
            } catch (const std::exception&) {
                seconds = -1;
            }
            if (!(seconds > 0 && seconds <= 3600))
                throw std::invalid_argument("--timeout needs a number of seconds between 0 and 3600");
        }
        const zorva::soap::InterfaceInfo& interface = registeredInterface(parsed.positional[0]);
        zorva::soap::Arguments call =
            jsonArguments(interfaceOperation(interface, parsed.positional[1]), parsed.option("json").value_or("{}"));
        zorva::soap::HttpOptions options{.timeout = std::chrono::milliseconds(static_cast<long>(seconds * 1000))};
        if (const auto cacert = parsed.option("cacert")) {
            if (!std::filesystem::is_regular_file(*cacert))
                throw std::invalid_argument("--cacert " + *cacert + ": no such file");
            options.caFile = *cacert;
        }
        zorva::soap::Proxy proxy(interface, std::make_unique<zorva::soap::HttpTransport>(*endpoint, options));
        zorva::soap::Field result = proxy.call(call);
        const QJsonValue json = zorva::soap::callResultToJson(result, call);
        if (json.isObject())
            out << QJsonDocument(json.toObject()).toJson(QJsonDocument::Indented).toStdString();
        else if (json.isUndefined() || json.isNull())
            out << "null\n";
        else  // a scalar or an array: printed as the one element of an array
            out << QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact).toStdString() << "\n";
        return 0;
    }
};

}  // namespace

std::unique_ptr<ContractsCommand> makeCallCommand()
{
    return std::make_unique<CallCommand>();
}
