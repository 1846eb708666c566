#pragma once

#include <QJsonObject>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zorva::soap {
struct InterfaceInfo;
struct OperationInfo;
class Arguments;
}  // namespace zorva::soap

// A command's positional arguments and "--name value" options.
struct CommandArguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;

    // Throws std::invalid_argument for an option not in `known`, an option without its
    // value, or a count of positional arguments other than `count`.
    static CommandArguments parse(const std::vector<std::string>& arguments, const std::set<std::string>& known,
                                  std::size_t count);
    std::optional<std::string> option(const std::string& name) const;
};

// The registered interface of that name; std::invalid_argument listing the known ones.
const zorva::soap::InterfaceInfo& registeredInterface(const std::string& name);
const zorva::soap::OperationInfo& interfaceOperation(const zorva::soap::InterfaceInfo& interface,
                                                     const std::string& name);
// The JSON object of a --json option: the text itself, or "@FILE" for a file's content.
// std::invalid_argument when it is unreadable or no JSON object.
QJsonObject jsonObjectArgument(const std::string& json);
// Arguments of the operation from the --json text ("@FILE" reads a file).
zorva::soap::Arguments jsonArguments(const zorva::soap::OperationInfo& operation, const std::string& json);
