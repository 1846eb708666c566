#pragma once

#include "cli/Arguments.h"

#include <iosfwd>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zorva::cli {

// What a program or one of its sub-commands is: how it is called, what it does and the
// options it takes. The help, the usage messages and the manual pages come from it.
struct CommandDefinition {
    std::string name;         // "zorva-erpdb", "sql"
    std::string synopsis;     // after the program's name: "sql DIR [options] STATEMENT..."
    std::string description;  // what it does and prints
    std::vector<Option> options;
    std::string epilogue;  // after the options: examples, further modes
};

// One sub-command, run in its program's Context (an output stream, the dialogs' workbench).
template <typename Context>
class Command {
public:
    explicit Command(CommandDefinition definition) : m_definition(std::move(definition)) {}
    virtual ~Command() = default;

    const CommandDefinition& definition() const { return m_definition; }
    // Takes the command's arguments before any work starts; throws UsageError for wrong
    // ones. Commands that check more than the options and their values override it.
    virtual void take(const Arguments& arguments) { m_arguments = arguments; }
    // The exit status; UsageError for an argument found wrong on the way.
    virtual int run(Context& context) = 0;

protected:
    const Arguments& arguments() const { return m_arguments; }

private:
    CommandDefinition m_definition;
    Arguments m_arguments;
};

template <typename Context>
using CommandFactory = std::unique_ptr<Command<Context>> (*)();

// "zorva-erpdb 0.1": the program and the project's version.
std::string versionText(const std::string& program);
// The help of a program: usage, description, options, its commands' synopses.
std::string programHelp(const CommandDefinition& program, const std::vector<const CommandDefinition*>& commands);
// The help of one of its commands.
std::string commandHelp(const CommandDefinition& program, const CommandDefinition& command);
// A one-line message naming the problem (control characters escaped), the command's usage
// line and a hint to --help, on `err`. Returns WrongUsage.
int reportUsageError(std::ostream& err, const CommandDefinition& program, const CommandDefinition* command,
                     const std::string& message);

// How a command line of a program with sub-commands was read.
template <typename Context>
struct Invocation {
    Arguments options;                          // the program's own, before the command
    std::unique_ptr<Command<Context>> command;  // with its arguments taken; none when answered
    int exitStatus = Done;                      // without a command: help, version or wrong use
};

// Reads "PROGRAM [options] COMMAND [arguments]": answers --help, --version and COMMAND
// --help on `out`, and wrong use (no command, an unknown one, wrong options or arguments)
// on `err`; otherwise returns the command with its arguments taken.
template <typename Context>
Invocation<Context> readCommandLine(const CommandDefinition& program, const std::vector<CommandFactory<Context>>& commands,
                                    const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    Invocation<Context> invocation;
    const CommandDefinition* failed = nullptr;
    try {
        invocation.options = Arguments::parse(arguments, program.options, OptionsAfterPositionals::ArePositional);
        const Arguments& options = invocation.options;
        if (options.helpRequested() && options.positionals().empty()) {
            std::vector<std::unique_ptr<Command<Context>>> all;
            std::vector<const CommandDefinition*> specs;
            for (const CommandFactory<Context> make : commands)
                specs.push_back(&all.emplace_back(make())->definition());
            out << programHelp(program, specs);
            return invocation;
        }
        if (options.versionRequested()) {
            out << versionText(program.name);
            return invocation;
        }
        if (options.positionals().empty())
            throw UsageError("no command given");
        const std::string& name = options.positionals().front();
        for (const CommandFactory<Context> make : commands)
            if (auto command = make(); command->definition().name == name)
                invocation.command = std::move(command);
        if (!invocation.command)
            throw UsageError("unknown command " + name);
        failed = &invocation.command->definition();
        const Arguments taken =
            Arguments::parse({options.positionals().begin() + 1, options.positionals().end()}, failed->options);
        if (options.helpRequested() || taken.helpRequested() || taken.versionRequested()) {
            out << (taken.helpRequested() || options.helpRequested() ? commandHelp(program, *failed)
                                                                     : versionText(program.name));
            invocation.command.reset();
            return invocation;
        }
        invocation.command->take(taken);
        return invocation;
    } catch (const UsageError& e) {
        invocation.exitStatus = reportUsageError(err, program, failed, e.what());
        invocation.command.reset();  // after the report, which reads its description
        return invocation;
    }
}

}  // namespace zorva::cli
