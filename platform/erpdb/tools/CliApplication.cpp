/*
 * Runs the zorva-erpdb command-line tool: run() answers "help" itself, parses any other command
 * line against commands(), and runs the chosen command. Each command is a ToolCommand that pairs
 * its CommandDefinition with a member function of CliApplication. UsageError, OracleError and any
 * other std::exception thrown by a command become a message on m_err and a failure status. init
 * creates an installation, either locally or through a server site, and fills it with sample data;
 * summary and password work on an existing folder. sql logs in, enables ZORVA_USER with the
 * installation's role password, optionally sets the company, then prepares, binds, runs and prints
 * each statement in turn.
 */
#include "CliApplication.h"

#include "ParameterArgument.h"
#include "ResultPrinter.h"
#include "ServerSite.h"

#include "erpdb/Calendar.h"
#include "erpdb/Installation.h"
#include "erpdb/OracleError.h"
#include "erpdb/SampleData.h"
#include "erpdb/Session.h"

#include "core/CommandLineSecrets.h"

#include <cli/SharedOptions.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace zorva::erpdb::cli {
namespace {

// Names the program in the help text, in error messages and as the prefix of warnings.
constexpr const char* kProgram = "zorva-erpdb";
constexpr long long kMaxOrders = 200000;  // about 900 000 order items, well within memory

using ::zorva::cli::Arguments;
using ::zorva::cli::Option;
namespace shared = ::zorva::cli::shared;

// Read by runInit through line.value; when absent, SampleOptions keeps its own value.
const Option orders{{"orders"}, "N", "sales orders to generate, 1 to 8 items each (default 400)"};
const Option seed{{"seed"}, "S", "seed of the generator (default 1)"};
const Option referenceDay{{"reference-day"}, "DATE", "centre the orders on this day, dd/mm/yyyy (default today)"};
// Only when set does runInit go through createServerSite instead of creating a local installation.
const Option server{{"server"},
                    "URL",
                    "create the ERP on this PostgreSQL server (libpq's URL, as\n"
                    "postgresql://admin@host/db; its password from PGPASSWORD or the\n"
                    "password file) and make DIR a site that points to it"};
const Option param{{"p", "param"},
                   "NAME=VALUE",
                   "bind the parameter :NAME of every statement that has it;\n"
                   "repeat for more parameters (the value's types: below)",
                   true};

// --company as the sql command describes it.
Option sqlCompany()
{
    // Copies the shared --company option and changes only its description, so the option still
    // matches shared::company() when runSql asks line.isSet.
    Option option = shared::company();
    option.description = "make company N (a whole number) the session's company first\n"
                         "(ZORVA.PKG_ZORVA.SET_EMPRESA)";
    return option;
}

::zorva::cli::CommandDefinition initCommand()
{
    // The seed, order count and reference day it documents are the fields runInit copies into
    // SampleOptions.
    return {"init",
            "init DIR [--orders N] [--seed S] [--reference-day DATE] [--server URL]",
            "Creates an ERP database in DIR (a new or empty folder) and fills it with the sample\n"
            "company group: companies, product lines, products, customers, orders with their items\n"
            "and load lists, stock labels, accounting documents and users. The same seed, number of\n"
            "orders and reference day give the same data.\n",
            {orders, seed, referenceDay, server},
            "The passwords are generated at random and kept in DIR/installation.ini, readable\n"
            "only by its owner; they are never printed.\n"};
}

::zorva::cli::CommandDefinition summaryCommand()
{
    return {"summary",
            "summary DIR",
            "Shows what the ERP database in DIR holds: companies, product lines, products,\n"
            "customers, orders by status, order items, load lists, stock labels, users and the\n"
            "range of delivery dates.\n",
            {},
            {}};
}

::zorva::cli::CommandDefinition passwordCommand()
{
    // Takes no options; the folder and the user are its two positionals, and the password comes
    // only from m_in.
    return {"password",
            "password DIR USER",
            "Sets the password of the database user USER of the ERP database in DIR, as its\n"
            "administrator (the owner of DIR). The new password is the first line read from\n"
            "standard input (at most 4096 bytes), so that it shows in no process list; it is\n"
            "stored salted and hashed. The sample users get random passwords nobody knows: this\n"
            "gives them one.\n",
            {},
            "Example:\n"
            "  zorva-erpdb password db VENDEDOR < new-password.txt\n"};
}

::zorva::cli::CommandDefinition sqlCommand()
{
    // The shared user options (user and the three password sources) come first, then --company and
    // -p.
    std::vector<Option> options = shared::userOptions();
    options.push_back(sqlCompany());
    options.push_back(param);
    return {"sql",
            "sql DIR [--user U (--password-file F | --password-stdin | --password P)] [--company N]\n"
            "      [-p NAME=VALUE]... STATEMENT...",
            "Runs Oracle SQL statements, in the order given, in one new session on the ERP\n"
            "database in DIR, with the ERP's role ZORVA_USER enabled as the host enables it. A\n"
            "query prints its rows as tab-separated lines under a line of column names and\n"
            "ends with \"(n rows)\"; any other statement prints how many rows it changed.\n",
            options,
            "A parameter's value is a string unless typed:\n"
            "  NAME:num=1.5    a number\n"
            "  NAME:int=3      a whole number\n"
            "  NAME:date=31/03/2024  or  NAME:date=31/03/2024 10:00:00\n"
            "  NAME:str=text   a string (the default)\n"
            "  NAME:null       NULL\n"
            "\n"
            "Output: NULL prints as nothing, numbers in their shortest exact form, dates as\n"
            "dd/mm/yyyy hh:nn:ss, a BLOB as <BLOB n bytes>; in text, tab, line break, carriage\n"
            "return and backslash print as \\t, \\n, \\r and \\\\, any other control character\n"
            "as \\xHH (\\u0080 to \\u009f for the C1 ones), in rows and messages alike.\n"
            "\n"
            "Example:\n"
            "  zorva-erpdb sql db -p D:date=15/03/2024 \\\n"
            "    \"select situacao, count(*) n from zorva_ven.pedido where data_entrega >= :d group by situacao\"\n"};
}

// A command of the tool: its description and the body of CliApplication that runs it.
class ToolCommand : public ::zorva::cli::Command<CliApplication> {
public:
    using Body = int (CliApplication::*)(const Arguments&);
    // body is a pointer to one of CliApplication's run functions; run() calls it on the
    // application it is given, passing the parsed arguments.
    ToolCommand(::zorva::cli::CommandDefinition definition, Body body) : Command(std::move(definition)), m_body(body) {}
    int run(CliApplication& application) override { return (application.*m_body)(arguments()); }

private:
    Body m_body;
};

// formatDateTime gives "dd/mm/yyyy hh:nn:ss"; the first 10 characters keep the date, e.g.
// "29/02/2024 23:05:09" gives "29/02/2024".
std::string dayText(double day)
{
    return formatDateTime({day}).substr(0, 10);
}

// Prints the counts one per line; orders by status are added in parentheses after the order count.
void printSummary(std::ostream& out, const SampleSummary& s)
{
    out << "Companies:       " << s.companies << '\n'
        << "Product lines:   " << s.productLines << '\n'
        << "Products:        " << s.products << '\n'
        << "Customers:       " << s.customers << '\n'
        << "Orders:          " << s.orders;
    // With two statuses this prints e.g. "Orders: 8 (A 3, B 5)"; separator is empty before the
    // first pair only.
    if (!s.ordersByStatus.empty()) {
        out << " (";
        const char* separator = "";
        for (const auto& [status, count] : s.ordersByStatus) {
            out << separator << status << ' ' << count;
            separator = ", ";
        }
        out << ')';
    }
    out << '\n'
        << "Order items:     " << s.orderItems << '\n'
        << "Load lists:      " << s.loadLists << '\n'
        << "Stock labels:    " << s.stockLabels << '\n'
        << "Users:           " << s.users << '\n';
    // Without orders there is no range of delivery dates, so the line is left out.
    if (s.orders > 0)
        out << "Delivery dates:  " << dayText(s.firstDay) << " to " << dayText(s.lastDay) << '\n';
}

// Upper-cases byte by byte; the cast to unsigned char keeps std::toupper defined for bytes above
// 127, which the default C locale leaves unchanged.
std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// Built once on first call; the static keeps the reference returned valid for the rest of the
// program.
const ::zorva::cli::CommandDefinition& CliApplication::commandLine()
{
    static const ::zorva::cli::CommandDefinition definition{
        kProgram,
        "COMMAND [OPTIONS]",
        "The ERP database stand-in for integrators: creates a database folder with sample\n"
        "data, tells what it holds and runs Oracle SQL on it.\n",
        {},
        "'" + std::string(kProgram) + " help [COMMAND]' shows the same help as --help.\n"};
    return definition;
}

const std::vector<::zorva::cli::CommandFactory<CliApplication>>& CliApplication::commands()
{
    using Made = std::unique_ptr<::zorva::cli::Command<CliApplication>>;
    // Each factory builds a fresh ToolCommand from its definition and its run function; the list
    // itself is built once.
    static const std::vector<::zorva::cli::CommandFactory<CliApplication>> all = {
        []() -> Made { return std::make_unique<ToolCommand>(initCommand(), &CliApplication::runInit); },
        []() -> Made { return std::make_unique<ToolCommand>(passwordCommand(), &CliApplication::runPassword); },
        []() -> Made { return std::make_unique<ToolCommand>(sqlCommand(), &CliApplication::runSql); },
        []() -> Made { return std::make_unique<ToolCommand>(summaryCommand(), &CliApplication::runSummary); },
    };
    return all;
}

// Prints the help of the command named command, or the whole program's help when no command has
// that name, including an empty name.
int CliApplication::printHelp(const std::string& command)
{
    std::vector<std::unique_ptr<::zorva::cli::Command<CliApplication>>> all;
    std::vector<const ::zorva::cli::CommandDefinition*> specs;
    for (const auto make : commands()) {
        // The commands are kept alive in all so that the definition pointers collected in specs
        // stay valid until programHelp has used them.
        const auto& definition = all.emplace_back(make())->definition();
        if (definition.name == command) {
            m_out << ::zorva::cli::commandHelp(commandLine(), definition);
            return ::zorva::cli::Done;
        }
        specs.push_back(&definition);
    }
    m_out << ::zorva::cli::programHelp(commandLine(), specs);
    return ::zorva::cli::Done;
}

int CliApplication::run(const std::vector<std::string>& arguments)
{
    // "help" is handled before parsing, so "help sql" works even though "help" is not among
    // commands().
    if (!arguments.empty() && arguments.front() == "help")
        return printHelp(arguments.size() > 1 ? arguments[1] : std::string());
    const auto invocation = ::zorva::cli::readCommandLine(commandLine(), commands(), arguments, m_out, m_err);
    // Without a command to run (help given through an option, or bad arguments), readCommandLine
    // has already written its output and chosen the exit status.
    if (!invocation.command)
        return invocation.exitStatus;
    const ::zorva::cli::CommandDefinition& command = invocation.command->definition();
    try {
        return invocation.command->run(*this);
    } catch (const UsageError& e) {
        // A usage error is reported with the command's usage text, through the shared reporter.
        return ::zorva::cli::reportUsageError(m_err, commandLine(), &command, e.what());
    } catch (const OracleError& e) {
        // Messages quote statements and values: no control character of theirs reaches the terminal.
        m_err << ResultPrinter::printable(e.what()) << '\n';
        return ::zorva::cli::Failed;
    } catch (const std::exception& e) {
        // Any other failure is prefixed with the program and command name, and escaped like the
        // Oracle messages.
        m_err << kProgram << ' ' << command.name << ": " << ResultPrinter::printable(e.what()) << '\n';
        return ::zorva::cli::Failed;
    }
}

// Creates the ERP in the single folder given and prints what it holds, the operator user and where
// the settings are kept.
int CliApplication::runInit(const Arguments& line)
{
    if (line.positionals().size() != 1)
        throw UsageError(line.positionals().empty() ? "the folder is missing" : "too many arguments");
    const std::filesystem::path folder = line.positionals().front();

    SampleOptions options;
    // --orders must be a whole number from 0 to kMaxOrders; the cast to int cannot lose anything
    // within that range.
    if (const auto count = line.value(orders))
        options.orders = static_cast<int>(::zorva::cli::wholeNumber(*count, 0, kMaxOrders, "--orders"));
    if (const auto number = line.value(seed))
        options.seed = ::zorva::cli::unsignedNumber(*number, "--seed");
    if (const auto day = line.value(referenceDay)) {
        // parseDateTime returns no value for text it cannot read, and that is turned into a usage
        // error.
        options.referenceDay = parseDateTime(*day);
        if (!options.referenceDay)
            throw UsageError("--reference-day must be a date dd/mm/yyyy, not '" + *day + "'");
    }

    InstallationSettings settings;
    const auto serverUrl = line.value(server);
    SampleSummary summary;
    // With --server, createServerSite fills settings and the summary; otherwise the local
    // installation is created first and only then is it filled with sample data.
    if (serverUrl) {
        summary = createServerSite(folder, *serverUrl, options, settings);
    } else {
        settings = Installation::create(folder);
        summary = generateSampleData(folder, options);
    }
    m_out << "Created the ERP database " << (serverUrl ? "on the server for the site " : "in ") << folder.string()
          << "\n\n";
    printSummary(m_out, summary);
    // Only the user name is printed, never a password; the last line tells where the passwords are
    // kept in each case.
    m_out << "\nOperator user:   " << settings.user << '\n'
          << "Settings:        " << (folder / "installation.ini").string()
          << (serverUrl ? " (server and user; the passwords are in libpq's password file)\n"
                     : " (server alias, users and passwords; readable only by you)\n");
    return 0;
}

int CliApplication::runSummary(const Arguments& line)
{
    if (line.positionals().size() != 1)
        throw UsageError(line.positionals().empty() ? "the folder is missing" : "too many arguments");
    // The summary comes from summarize on the folder, printed the same way as after init.
    printSummary(m_out, summarize(line.positionals().front()));
    return 0;
}

int CliApplication::runPassword(const Arguments& line)
{
    // Exactly two positionals: the folder, then the user.
    if (line.positionals().size() != 2)
        throw UsageError(line.positionals().size() < 2 ? "the folder and the user are needed" : "too many arguments");
    std::optional<std::string> password;
    try {
        // readSecretLine reports bad input with std::invalid_argument, which becomes a usage error
        // here.
        password = core::readSecretLine(m_in);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    // No line at all and an empty line are both refused, so a password is never set to empty.
    if (!password || password->empty())
        throw UsageError("no new password on standard input");
    Installation::setPassword(line.positionals()[0], line.positionals()[1], *password);
    // The user is echoed in upper case, the form in which Session reports user names.
    m_out << "Password of " << upper(line.positionals()[1]) << " set.\n";
    return 0;
}

// Runs every statement after the folder in one session, in the order given, and reports -p
// parameters that no statement used.
int CliApplication::runSql(const Arguments& line)
{
    const auto& positionals = line.positionals();
    if (positionals.empty())
        throw UsageError("the folder is missing");
    if (positionals.size() < 2)
        throw UsageError("no statement given");
    // Every -p is parsed before logging in, so a malformed value fails before any session is
    // opened.
    std::vector<ParameterArgument> parameters;
    for (const std::string& text : line.values(param))
        parameters.push_back(ParameterArgument::parse(text));
    std::optional<double> company;
    // The company is read only when --company was given; otherwise the session keeps its starting
    // company.
    if (line.isSet(shared::company()))
        company = shared::companyCode(line);
    // Credentials are read even when --user is absent; they are used for the login only when
    // --user was given.
    const shared::Credentials credentials = shared::readCredentials(line, std::string(kProgram) + " sql", m_in, m_err);

    const std::filesystem::path folder = positionals.front();
    const InstallationSettings settings = Installation::read(folder);
    const bool ownUser = line.isSet(shared::user());
    const auto session = Session::login(folder, ownUser ? credentials.user : settings.user,
                                        ownUser ? credentials.password : settings.password);
    // The role is enabled before anything else, using the installation's role password, so every
    // statement runs with ZORVA_USER.
    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings.rolePassword);
    if (company) {
        const auto setCompany = session->prepare("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(:empresa); END;");
        // The company is bound as a real, as the test suite also binds it.
        setCompany->bind("EMPRESA", Value::real(*company));
        setCompany->execute();
    }

    ResultPrinter printer(m_out);
    std::set<std::string> used;
    // Index 0 is the folder, so the statements start at 1.
    for (std::size_t i = 1; i < positionals.size(); ++i) {
        const auto statement = session->prepare(positionals[i]);
        for (const std::string& name : statement->parameterNames()) {
            // The last -p of a name wins, as a later option overrides an earlier one.
            for (const ParameterArgument& p : parameters) {
                // parameterNames() gives names in upper case without the colon, so -p d=… binds
                // :D; a name given twice is bound twice and the later value stays.
                if (upper(p.name) == name) {
                    statement->bind(name, p.value);
                    used.insert(name);
                }
            }
        }
        statement->execute();
        // A blank line separates each statement's output from the one before.
        if (i > 1)
            m_out << '\n';
        // A query prints its rows, any other statement prints its row count.
        if (statement->isQuery())
            printer.printRows(*statement);
        else
            printer.printRowsAffected(statement->rowsAffected());
    }
    // The names are compared in upper case, as they were when recorded in used, so an unused -p is
    // reported only once every statement has run.
    for (const ParameterArgument& p : parameters)
        if (!used.count(upper(p.name)))
            m_err << kProgram << " sql: warning: no statement has the parameter :" << ResultPrinter::printable(p.name)
                  << '\n';
    // The warnings do not change the exit status.
    return 0;
}

}  // namespace zorva::erpdb::cli
