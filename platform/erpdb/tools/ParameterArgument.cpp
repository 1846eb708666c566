#include "ParameterArgument.h"

#include "erpdb/Calendar.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace zorva::erpdb::cli {
namespace {

bool isNameCharacter(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '$' || c == '#';
}

}  // namespace

ParameterArgument ParameterArgument::parse(std::string_view text)
{
    const auto equals = text.find('=');
    std::string_view left = text.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view valueText = hasValue ? text.substr(equals + 1) : std::string_view();

    std::string_view type;
    const auto colon = left.find(':', 1);
    if (colon != std::string_view::npos) {
        type = left.substr(colon + 1);
        left = left.substr(0, colon);
    }
    if (left.starts_with(':'))
        left.remove_prefix(1);
    if (left.empty() ||
        !std::all_of(left.begin(), left.end(), [](char c) { return isNameCharacter(static_cast<unsigned char>(c)); }))
        throw UsageError("-p '" + std::string(text) + "': expected NAME=VALUE or NAME:TYPE=VALUE");

    ParameterArgument parameter;
    parameter.name = std::string(left);
    const std::string what = "-p " + parameter.name;
    if (type == "null") {
        if (!valueText.empty())
            throw UsageError(what + ":null takes no value");
        return parameter;
    }
    if (!hasValue)
        throw UsageError("-p " + std::string(text) + ": the value is missing (NAME=VALUE, or NAME:null)");
    if (type.empty() || type == "str") {
        parameter.value = Value::text(std::string(valueText));
    } else if (type == "num") {
        parameter.value = Value::real(::zorva::cli::decimalNumber(valueText, what));
    } else if (type == "int") {
        parameter.value = Value::integer(::zorva::cli::wholeNumber(valueText, INT64_MIN, INT64_MAX, what));
    } else if (type == "date") {
        const auto date = parseDateTime(valueText);
        if (!date)
            throw UsageError(what + " must be a date dd/mm/yyyy, optionally with hh:nn or hh:nn:ss, not '" +
                             std::string(valueText) + "'");
        parameter.value = Value::date(*date);
    } else {
        throw UsageError(what + ": unknown type '" + std::string(type) + "' (str, num, int, date or null)");
    }
    return parameter;
}

}  // namespace zorva::erpdb::cli
