#pragma once

#include <optional>
#include <string_view>

namespace zorva::erpdb::sql {

// An Oracle function the translator knows how to run, with the number of arguments
// Oracle accepts (maxArguments -1: any number).
struct BuiltinFunction {
    std::string_view name;
    int minArguments;
    int maxArguments;
};

std::optional<BuiltinFunction> findBuiltin(std::string_view upperName);
// One of Oracle's group functions (COUNT, SUM, ...), which fold the rows of a group.
bool isGroupFunction(std::string_view upperName);
// An Oracle function that exists but that this database cannot run faithfully.
bool isUnsupportedBuiltin(std::string_view upperName);

}  // namespace zorva::erpdb::sql
