/*
 * Builds the help, version and usage-error texts that readCommandLine writes, from
 * CommandDefinitions and their Options. Option lines put each description in a fixed column. Every
 * options list ends with the -h/--help and --version entries that Arguments::parse accepts for
 * every command.
 */
#include "cli/Command.h"

#include <ostream>

namespace zorva::cli {
namespace {

// Where an option's description begins.
constexpr std::size_t kDescriptionColumn = 22;

const Option& helpOption()
{
    // Listed after every options list, to match the help and version options that parse always
    // adds.
    static const Option option{{"h", "help"}, "", "this text"};
    return option;
}

const Option& versionOption()
{
    static const Option option{{"version"}, "", "the program's name and version"};
    return option;
}

std::string optionLine(const Option& option)
{
    // The leading space plus the first name's own space indent the names by two: {"h", "help"}
    // gives "  -h, --help".
    std::string line = " ";
    for (const std::string& name : option.names)
        line += std::string(line.size() > 1 ? ", " : " ") + (name.size() == 1 ? "-" : "--") + name;
    // Padding example: "  --seed S" is 10 characters, so 12 spaces bring its description to column
    // 22. A line longer than 20 characters moves the description to the next line.
    if (!option.valueName.empty())
        line += " " + option.valueName;
    // A long name and value: the description begins on the next line.
    line += line.size() + 2 <= kDescriptionColumn ? std::string(kDescriptionColumn - line.size(), ' ')
                                                  : "\n" + std::string(kDescriptionColumn, ' ');
    // Each newline in a description is followed by the column's indent, so continuation lines line
    // up under the first.
    for (const char c : option.description) {
        line += c;
        if (c == '\n')
            line += std::string(kDescriptionColumn, ' ');
    }
    return line + "\n";
}

std::string optionsHelp(const std::vector<Option>& options)
{
    std::string text = "\nOptions:\n";
    for (const Option& option : options)
        text += optionLine(option);
    return text + optionLine(helpOption()) + optionLine(versionOption());
}

std::string usageLine(const CommandDefinition& program, const CommandDefinition& command)
{
    // The command's synopsis carries its own name, and "[options]" appears only when the program
    // declares options, as in "Usage: prog run FILE".
    return "Usage: " + program.name + (program.options.empty() ? " " : " [options] ") + command.synopsis + "\n";
}

std::string withBreak(const std::string& text)
{
    // A final newline is added only to non-empty text that lacks one, so sections neither run
    // together nor double their breaks.
    return text.empty() || text.back() == '\n' ? text : text + "\n";
}

}  // namespace

std::string versionText(const std::string& program)
{
    // ZORVA_VERSION must expand to a string literal, since it is joined here by adjacent-literal
    // concatenation.
    return program + " " ZORVA_VERSION "\n";
}

std::string programHelp(const CommandDefinition& program, const std::vector<const CommandDefinition*>& commands)
{
    // Unlike commandHelp, this line uses the program's own synopsis instead of usageLine.
    std::string text = "Usage: " + program.name + " " + program.synopsis + "\n" + withBreak(program.description) +
                       optionsHelp(program.options);
    if (!program.epilogue.empty())
        text += "\n" + withBreak(program.epilogue);
    if (!commands.empty()) {
        text += "\nCommands:\n";
        for (const CommandDefinition* command : commands)
            text += "  " + command->synopsis + "\n";
        text += "\nRun '" + program.name + " COMMAND --help' for a command's details.\n";
    }
    // Only the program's help lists the exit statuses.
    return text + "Exit status: 0 done, 1 failed, 2 wrong usage.\n";
}

std::string commandHelp(const CommandDefinition& program, const CommandDefinition& command)
{
    std::string text =
        usageLine(program, command) + "\n" + withBreak(command.description) + optionsHelp(command.options);
    if (!command.epilogue.empty())
        text += "\n" + withBreak(command.epilogue);
    return text;
}

int reportUsageError(std::ostream& err, const CommandDefinition& program, const CommandDefinition* command,
                     const std::string& message)
{
    // The command is named when known, as in "prog run", so the --help hint points at that
    // command's help.
    const std::string who = program.name + (command ? " " + command->name : std::string());
    // The message is escaped in one-line mode, so newlines or terminal escapes in it cannot break
    // or restyle the report.
    err << who << ": " << escapeControlCharacters(message, true) << "\n";
    if (command)
        err << usageLine(program, *command);
    err << "Try '" << who << " --help'.\n";
    return WrongUsage;
}

}  // namespace zorva::cli
