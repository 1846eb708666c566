#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorva::erpdb::cli {

// Wrong use of the tool: an unknown option, a missing value, a value of the wrong form.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::string_view name;       // "--orders"
    std::string_view shortName;  // "-p", or empty
    bool takesValue = true;
    bool repeatable = false;
};

// The arguments of one command: options anywhere ("--name VALUE", "--name=VALUE",
// "-p VALUE"), everything else positional, and everything after "--" positional too.
// "--help" and "-h" are always known.
class CommandLine {
public:
    // Throws UsageError for an unknown option, a missing value or a repeated option
    // that may be given once.
    CommandLine(std::span<const std::string> arguments, std::span<const OptionSpec> options);

    const std::vector<std::string>& positionals() const { return m_positionals; }
    bool helpRequested() const { return m_help; }
    bool has(std::string_view name) const;
    std::optional<std::string> value(std::string_view name) const;
    std::vector<std::string> values(std::string_view name) const;  // in the order given

private:
    std::vector<std::string> m_positionals;
    std::vector<std::pair<std::string, std::string>> m_options;  // long name, value
    bool m_help = false;
};

// Whole numbers and decimals as an option's value; what names the option in the message.
long long parseWholeNumber(std::string_view text, long long min, long long max, std::string_view what);
unsigned long long parseUnsigned(std::string_view text, std::string_view what);
double parseDecimal(std::string_view text, std::string_view what);

}  // namespace zorva::erpdb::cli
