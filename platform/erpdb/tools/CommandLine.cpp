#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zorva::erpdb::cli {

CommandLine::CommandLine(std::span<const std::string> arguments, std::span<const OptionSpec> options)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            m_positionals.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            m_help = true;
            continue;
        }
        const auto equals = argument.find('=');
        const bool isLong = argument.starts_with("--");
        const std::string written = isLong ? argument.substr(0, equals) : argument;
        const auto known = std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) {
            return o.name == written || (!o.shortName.empty() && o.shortName == written);
        });
        if (known == options.end())
            throw UsageError("unknown option " + written);
        if (!known->repeatable && has(known->name))
            throw UsageError(std::string(known->name) + " given twice");

        std::string value;
        if (isLong && equals != std::string::npos) {
            if (!known->takesValue)
                throw UsageError(std::string(known->name) + " takes no value");
            value = argument.substr(equals + 1);
        } else if (known->takesValue) {
            if (i + 1 >= arguments.size())
                throw UsageError(written + " needs a value");
            value = arguments[++i];
        }
        m_options.emplace_back(known->name, value);
    }
}

bool CommandLine::has(std::string_view name) const
{
    return std::any_of(m_options.begin(), m_options.end(), [&](const auto& o) { return o.first == name; });
}

std::optional<std::string> CommandLine::value(std::string_view name) const
{
    for (const auto& [option, value] : m_options)
        if (option == name)
            return value;
    return std::nullopt;
}

std::vector<std::string> CommandLine::values(std::string_view name) const
{
    std::vector<std::string> found;
    for (const auto& [option, value] : m_options)
        if (option == name)
            found.push_back(value);
    return found;
}

long long parseWholeNumber(std::string_view text, long long min, long long max, std::string_view what)
{
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw UsageError(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not '" + std::string(text) + "'");
    return value;
}

unsigned long long parseUnsigned(std::string_view text, std::string_view what)
{
    unsigned long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw UsageError(std::string(what) + " must be a whole number from 0 to 18446744073709551615, not '" +
                         std::string(text) + "'");
    return value;
}

double parseDecimal(std::string_view text, std::string_view what)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw UsageError(std::string(what) + " must be a number such as 12 or -1.5, not '" + std::string(text) + "'");
    return value;
}

}  // namespace zorva::erpdb::cli
