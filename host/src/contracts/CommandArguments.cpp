/*
 * Splits a command's argument list into positionals and --name value options, and resolves what a
 * SOAP command needs: a registered interface, one of its operations, and a JSON object given
 * inline or as @FILE, turned into that operation's arguments. Every failure is reported as
 * std::invalid_argument with a message naming what was wrong.
 */
#include "CommandArguments.h"

#include <soap/Field.h>
#include <soap/Json.h>
#include <soap/Registry.h>

#include <QFile>
#include <QJsonDocument>

#include <stdexcept>

CommandArguments CommandArguments::parse(const std::vector<std::string>& arguments, const std::set<std::string>& known,
                                         std::size_t count)
{
    CommandArguments parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Anything not starting with -- is positional wherever it stands; e.g. A --json {} B with
        // count 2 gives positionals A and B and the option json = {}.
        if (argument.rfind("--", 0) != 0) {
            parsed.positional.push_back(argument);
            continue;
        }
        const std::string name = argument.substr(2);
        if (!known.count(name))
            throw std::invalid_argument("unknown option " + argument);
        if (i + 1 >= arguments.size())
            throw std::invalid_argument(argument + " needs a value");
        // The next argument is always taken as the value, even when it starts with --; a repeated
        // option keeps its last value.
        parsed.options[name] = arguments[++i];
    }
    if (parsed.positional.size() != count)
        throw std::invalid_argument("expected " + std::to_string(count) + " argument(s), got " +
                                    std::to_string(parsed.positional.size()));
    return parsed;
}

std::optional<std::string> CommandArguments::option(const std::string& name) const
{
    const auto found = options.find(name);
    if (found == options.end())
        return std::nullopt;
    return found->second;
}

const zorva::soap::InterfaceInfo& registeredInterface(const std::string& name)
{
    if (const zorva::soap::InterfaceInfo* interface = zorva::soap::InvokableRegistry::find(name))
        return *interface;
    std::string known;
    // Joins the registered names with commas so the error lists them, or says none when nothing is
    // registered.
    for (const zorva::soap::InterfaceInfo* interface : zorva::soap::InvokableRegistry::interfaces())
        known += std::string(known.empty() ? "" : ", ") + interface->name;
    throw std::invalid_argument("no interface " + name + " (known: " + (known.empty() ? "none" : known) + ")");
}

const zorva::soap::OperationInfo& interfaceOperation(const zorva::soap::InterfaceInfo& interface,
                                                     const std::string& name)
{
    if (const zorva::soap::OperationInfo* operation = zorva::soap::findOperation(interface, name))
        return *operation;
    throw std::invalid_argument("interface " + std::string(interface.name) + " has no operation " + name);
}

QJsonObject jsonObjectArgument(const std::string& json)
{
    QByteArray text = QByteArray::fromStdString(json);
    // A leading @ names a file whose whole content replaces the text; an inline object starts with
    // { and so never clashes with it.
    if (json.rfind("@", 0) == 0) {
        QFile file(QString::fromStdString(json.substr(1)));
        if (!file.open(QIODevice::ReadOnly))
            throw std::invalid_argument("cannot read " + json.substr(1) + ": " + file.errorString().toStdString());
        text = file.readAll();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Text that parses but is not an object, such as [1], gets the message not an object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::invalid_argument("--json needs a JSON object: " + (error.error != QJsonParseError::NoError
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
