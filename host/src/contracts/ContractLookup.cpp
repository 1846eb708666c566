/*
 * Supplies the contracts commands' shared --json option and the lookups they need: a registered
 * interface by name, an operation within it, and a JSON object read inline or from @FILE and
 * turned into an operation's arguments. Each failure becomes a cli::UsageError, so the command
 * reports it as a usage problem.
 */
#include "ContractLookup.h"

#include <soap/Field.h>
#include <soap/Json.h>
#include <soap/Registry.h>

#include <QFile>
#include <QJsonDocument>

#include <stdexcept>

namespace zorva::host {

const zorva::cli::Option& jsonOption()
{
    // A function-local static: one Option built on first use and returned by reference to every
    // command that lists or reads --json.
    static const zorva::cli::Option option{
        {"json"}, "ARGS", "a JSON object, or @FILE holding one: parameter or column -> value"};
    return option;
}

const zorva::soap::InterfaceInfo& registeredInterface(const std::string& name)
{
    if (const zorva::soap::InterfaceInfo* interface = zorva::soap::InvokableRegistry::find(name))
        return *interface;
    std::string known;
    // The known names, comma-separated, let the error show what may be asked for.
    for (const zorva::soap::InterfaceInfo* interface : zorva::soap::InvokableRegistry::interfaces())
        known += std::string(known.empty() ? "" : ", ") + interface->name;
    throw zorva::cli::UsageError("no interface " + name + " (known: " + (known.empty() ? "none" : known) + ")");
}

const zorva::soap::OperationInfo& interfaceOperation(const zorva::soap::InterfaceInfo& interface,
                                                     const std::string& name)
{
    if (const zorva::soap::OperationInfo* operation = zorva::soap::findOperation(interface, name))
        return *operation;
    throw zorva::cli::UsageError("interface " + std::string(interface.name) + " has no operation " + name);
}

QJsonObject jsonObjectArgument(const std::string& json)
{
    QByteArray text = QByteArray::fromStdString(json);
    // A leading @ switches from inline text to a file's content, read whole and parsed the same
    // way.
    if (json.rfind("@", 0) == 0) {
        QFile file(QString::fromStdString(json.substr(1)));
        if (!file.open(QIODevice::ReadOnly))
            throw zorva::cli::UsageError("cannot read " + json.substr(1) + ": " + file.errorString().toStdString());
        text = file.readAll();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Both a parse error and a valid non-object, such as [1], are refused, each with its own
    // message.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw zorva::cli::UsageError("--json needs a JSON object: " + (error.error != QJsonParseError::NoError
                                                                           ? error.errorString().toStdString()
                                                                           : std::string("not an object")));
    return document.object();
}

zorva::soap::Arguments jsonArguments(const zorva::soap::OperationInfo& operation, const std::string& json)
{
    zorva::soap::Arguments arguments(operation);
    zorva::soap::argumentsFromJson(arguments, jsonObjectArgument(json));
    return arguments;
}

}  // namespace zorva::host
