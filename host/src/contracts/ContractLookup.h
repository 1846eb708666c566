#pragma once

#include <cli/Arguments.h>

#include <QJsonObject>

#include <string>

namespace zorva::soap {
struct InterfaceInfo;
struct OperationInfo;
class Arguments;
}  // namespace zorva::soap

namespace zorva::host {

// --json: the arguments or record of a command, as JSON text or "@FILE".
const zorva::cli::Option& jsonOption();

// The registered interface of that name; UsageError listing the known ones.
const zorva::soap::InterfaceInfo& registeredInterface(const std::string& name);
const zorva::soap::OperationInfo& interfaceOperation(const zorva::soap::InterfaceInfo& interface,
                                                     const std::string& name);
// The JSON object of a --json option: the text itself, or "@FILE" for a file's content.
// UsageError when it is unreadable or no JSON object.
QJsonObject jsonObjectArgument(const std::string& json);
// Arguments of the operation from the --json text ("@FILE" reads a file).
zorva::soap::Arguments jsonArguments(const zorva::soap::OperationInfo& operation, const std::string& json);

}  // namespace zorva::host
