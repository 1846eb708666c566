#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorva::cli {

// The exit status of every program.
enum ExitStatus : int { Done = 0, Failed = 1, WrongUsage = 2 };

// Wrong use of a program: an unknown option, a missing or malformed value, a missing or
// extra argument. The program names the problem and exits with WrongUsage.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One option: how it is written, the value it takes and its text in the help.
struct Option {
    std::vector<std::string> names;  // {"p", "param"}: -p and --param
    std::string valueName;           // "FILE"; empty for a switch
    std::string description;         // the help's text; a line break starts a new line
    bool repeatable = false;         // may be given more than once

    // "--param": how messages name it.
    std::string spelling() const;
};

// Whether options may follow the first positional argument, or everything from it on is
// positional (a program's own options come before its command, the command's after).
enum class OptionsAfterPositionals { Allowed, ArePositional };

// A command line read against its options: "--name VALUE", "--name=VALUE", "-p VALUE",
// options anywhere among the positional arguments, and everything after "--" positional.
// -h, --help and --version are known everywhere.
class Arguments {
public:
    Arguments() = default;
    // Throws UsageError for an unknown option, a missing value, a value given to a switch
    // and an option given twice that may be given once.
    static Arguments parse(const std::vector<std::string>& arguments, const std::vector<Option>& options,
                           OptionsAfterPositionals mode = OptionsAfterPositionals::Allowed);

    bool helpRequested() const { return m_help; }
    bool versionRequested() const { return m_version; }
    bool isSet(const Option& option) const;
    std::optional<std::string> value(const Option& option) const;
    std::vector<std::string> values(const Option& option) const;  // in the order given
    const std::vector<std::string>& positionals() const { return m_positionals; }
    // Throws UsageError unless there are exactly `count` positional arguments.
    void requirePositionals(std::size_t count) const;

private:
    std::map<std::string, std::vector<std::string>> m_given;  // by spelling; a switch has empty values
    std::vector<std::string> m_positionals;
    bool m_help = false;
    bool m_version = false;
};

// An option's value as a number; `what` names the option in the UsageError.
long long wholeNumber(std::string_view text, long long min, long long max, std::string_view what);
unsigned long long unsignedNumber(std::string_view text, std::string_view what);
double decimalNumber(std::string_view text, std::string_view what);  // finite, "12" or "-1.5"

// Throws UsageError naming `option` when the program may not write `path`
// (core::outputFileRefusal: a link, a read-only file, no regular file, a missing folder), so
// that the run stops before its work. The file itself is written with core::SafeOutputFile,
// which checks again when it puts the file in place.
void requireWritableOutput(const std::string& option, const std::string& path);

// `text` with every control character written as \xHH (C1 ones, U+0080 to U+009F, as
// \u0080 to \u009f), so that no value or message can move the cursor, change colours or
// retitle the user's terminal. With `oneLine`, tab, line break, carriage return and
// backslash become \t, \n, \r and \\ (a row stays one line and reads back unambiguously);
// without, tabs and line breaks stay as they are.
std::string escapeControlCharacters(std::string_view text, bool oneLine);

}  // namespace zorva::cli
