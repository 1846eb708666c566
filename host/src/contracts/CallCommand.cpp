/*
 * Defines the call command: it resolves an interface and operation by name, fills the operation's
 * arguments from --json, sends them through a SOAP proxy over an HTTP transport to --endpoint, and
 * prints the result converted to JSON. The three options are file-level constants listed in the
 * definition and read back in run; timeout and CA file are checked before any connection is made.
 */
#include "ContractLookup.h"
#include "ContractsCommand.h"

#include <soap/Json.h>
#include <soap/Proxy.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace zorva::host {

namespace {

const zorva::cli::Option endpoint{{"endpoint"}, "URL", "the service address (http:// or https://)"};
const zorva::cli::Option timeout{{"timeout"}, "S", "end the call within S seconds (default 30)"};
const zorva::cli::Option cacert{{"cacert"}, "FILE", "trust the authorities in the PEM FILE instead of the system's"};

class CallCommand : public ContractsCommand {
public:
    CallCommand()
        : ContractsCommand({"call",
                            "call INTERFACE OPERATION --json ARGS --endpoint URL [--timeout S] [--cacert FILE]",
                            "Calls one operation and prints its result as JSON. ARGS as for \"envelope\". URL is an\n"
                            "http:// or https:// address; a user and password in it are sent as Basic authorization\n"
                            "and never shown. An https server's certificate must be signed by an authority the\n"
                            "system trusts, or by one in the PEM FILE of --cacert (a private authority; the system's\n"
                            "store is then not used), and name the host. http_proxy, https_proxy and no_proxy apply.\n"
                            "Redirects are not followed. The call ends within S seconds (default 30). A SOAP Fault\n"
                            "is printed as \"fault: CODE: TEXT\" on standard error, with exit status 1.\n",
                            {jsonOption(), endpoint, timeout, cacert}})
    {}
    int run(std::ostream& out) override
    {
        // Exactly two positionals: the interface name, then the operation name.
        arguments().requirePositionals(2);
        const std::vector<std::string>& positional = arguments().positionals();
        const auto address = arguments().value(endpoint);
        if (!address)
            throw zorva::cli::UsageError("call needs --endpoint URL");
        double seconds = 30;
        if (const auto text = arguments().value(timeout)) {
            seconds = zorva::cli::decimalNumber(*text, "--timeout");
            // Written as a negation so that a value failing both comparisons, such as NaN, is
            // refused too; 0 and 3601 fail, 3600 passes, and 2.5 becomes 2500 ms below.
            if (!(seconds > 0 && seconds <= 3600))
                throw zorva::cli::UsageError("--timeout needs a number of seconds between 0 and 3600");
        }
        const zorva::soap::InterfaceInfo& interface = registeredInterface(positional[0]);
        // Without --json the operation gets an empty object, so no argument is specified.
        zorva::soap::Arguments call =
            jsonArguments(interfaceOperation(interface, positional[1]), arguments().value(jsonOption()).value_or("{}"));
        zorva::soap::HttpOptions options{.timeout = std::chrono::milliseconds(static_cast<long>(seconds * 1000))};
        if (const auto authorities = arguments().value(cacert)) {
            // Checked here so a mistyped path is a usage error before any connection is attempted.
            if (!std::filesystem::is_regular_file(*authorities))
                throw zorva::cli::UsageError("--cacert " + *authorities + ": no such file");
            options.caFile = *authorities;
        }
        // The proxy takes ownership of the transport, which carries the endpoint together with the
        // timeout and CA settings.
        zorva::soap::Proxy proxy(interface, std::make_unique<zorva::soap::HttpTransport>(*address, options));
        zorva::soap::Field result = proxy.call(call);
        const QJsonValue json = zorva::soap::callResultToJson(result, call);
        // QJsonDocument holds only an object or an array, hence the three branches: an object is
        // printed indented, a missing or null result as null, and anything else wrapped, so 42
        // prints as [42].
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

}  // namespace zorva::host
