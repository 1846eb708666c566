#include "CliApplication.h"

#include "CommandLine.h"
#include "ParameterArgument.h"
#include "ResultPrinter.h"
#include "ServerSite.h"

#include "erpdb/Calendar.h"
#include "erpdb/Installation.h"
#include "erpdb/OracleError.h"
#include "erpdb/SampleData.h"
#include "erpdb/Session.h"

#include "core/CommandLineSecrets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <stdexcept>

namespace zorva::erpdb::cli {
namespace {

constexpr const char* kProgram = "zorva-erpdb";
constexpr long long kMaxOrders = 200000;                // about 900 000 order items, well within memory
constexpr long long kMaxCompany = 999'999'999'999'999;  // whole numbers a double holds exactly

struct CommandInfo {
    const char* usage;
    const char* help;
    std::vector<OptionSpec> options;
};

const std::map<std::string, CommandInfo>& commands()
{
    static const std::map<std::string, CommandInfo> all = {
        {"init",
         {"init DIR [--orders N] [--seed S] [--reference-day DATE] [--server URL]",
          "Creates an ERP database in DIR (a new or empty folder) and fills it with the sample\n"
          "company group: companies, product lines, products, customers, orders with their items\n"
          "and load lists, stock labels, accounting documents and users. The same seed, number of\n"
          "orders and reference day give the same data.\n"
          "\n"
          "Options:\n"
          "  --orders N            sales orders to generate, 1 to 8 items each (default 400)\n"
          "  --seed S              seed of the generator (default 1)\n"
          "  --reference-day DATE  centre the orders on this day, dd/mm/yyyy (default today)\n"
          "  --server URL          create the ERP on this PostgreSQL server (libpq's URL, as\n"
          "                        postgresql://admin@host/db; its password from PGPASSWORD or\n"
          "                        the password file) and make DIR a site that points to it\n"
          "\n"
          "The passwords are generated at random and kept in DIR/installation.ini, readable\n"
          "only by its owner; they are never printed.\n",
          {{"--orders", "", true, false},
           {"--seed", "", true, false},
           {"--reference-day", "", true, false},
           {"--server", "", true, false}}}},
        {"summary",
         {"summary DIR",
          "Shows what the ERP database in DIR holds: companies, product lines, products,\n"
          "customers, orders by status, order items, load lists, stock labels, users and the\n"
          "range of delivery dates.\n",
          {}}},
        {"password",
         {"password DIR USER",
          "Sets the password of the database user USER of the ERP database in DIR, as its\n"
          "administrator (the owner of DIR). The new password is the first line read from\n"
          "standard input (at most 4096 bytes), so that it shows in no process list; it is\n"
          "stored salted and hashed. The sample users get random passwords nobody knows: this\n"
          "gives them one.\n"
          "\n"
          "Example:\n"
          "  zorva-erpdb password db VENDEDOR < new-password.txt\n",
          {}}},
        {"sql",
         {"sql DIR [--user U (--password-file F | --password-stdin | --password P)] [--company N]\n"
          "      [-p NAME=VALUE]... STATEMENT...",
          "Runs Oracle SQL statements, in the order given, in one new session on the ERP\n"
          "database in DIR, with the ERP's role ZORVA_USER enabled as the host enables it. A\n"
          "query prints its rows as tab-separated lines under a line of column names and\n"
          "ends with \"(n rows)\"; any other statement prints how many rows it changed.\n"
          "\n"
          "Options:\n"
          "  --user U                log in as U (default: the installation's operator, with\n"
          "                          the password from DIR/installation.ini); U's password:\n"
          "  --password-file F       the first line of file F (at most 4096 bytes)\n"
          "  --password-stdin        the first line read from standard input\n"
          "                          (else the environment variable ZORVA_PASSWORD)\n"
          "  --password P            P itself; visible to every local user, hence a warning\n"
          "  --company N             make company N (a whole number) the session's company first\n"
          "                          (ZORVA.PKG_ZORVA.SET_EMPRESA)\n"
          "  -p NAME=VALUE           bind the parameter :NAME of every statement that has it;\n"
          "                          repeat for more parameters. The value is a string unless\n"
          "                          typed:\n"
          "                            NAME:num=1.5    a number\n"
          "                            NAME:int=3      a whole number\n"
          "                            NAME:date=31/03/2024  or  NAME:date=31/03/2024 10:00:00\n"
          "                            NAME:str=text   a string (the default)\n"
          "                            NAME:null       NULL\n"
          "\n"
          "Output: NULL prints as nothing, numbers in their shortest exact form, dates as\n"
          "dd/mm/yyyy hh:nn:ss, a BLOB as <BLOB n bytes>; in text, tab, line break, carriage\n"
          "return and backslash print as \\t, \\n, \\r and \\\\, any other control character\n"
          "as \\xHH (\\u0080 to \\u009f for the C1 ones), in rows and messages alike.\n"
          "\n"
          "Example:\n"
          "  zorva-erpdb sql db -p D:date=15/03/2024 \\\n"
          "    \"select situacao, count(*) n from zorva_ven.pedido where data_entrega >= :d group by situacao\"\n",
          {{"--user", "", true, false},
           {"--password", "", true, false},
           {"--password-file", "", true, false},
           {"--password-stdin", "", false, false},
           {"--company", "", true, false},
           {"--param", "-p", true, true}}}},
    };
    return all;
}

std::string topHelp()
{
    std::string text = std::string("Usage: ") + kProgram +
                       " COMMAND [OPTIONS]\n"
                       "\n"
                       "The ERP database stand-in for integrators: creates a database folder with sample\n"
                       "data, tells what it holds and runs Oracle SQL on it.\n"
                       "\n"
                       "Commands:\n";
    for (const auto& [name, info] : commands())
        text += "  " + std::string(info.usage) + "\n";
    text += "  help [COMMAND]\n"
            "\n"
            "Run '" +
            std::string(kProgram) +
            " COMMAND --help' for a command's details.\n"
            "Exit status: 0 done, 1 the database reported an error, 2 wrong use.\n";
    return text;
}

std::string dayText(double day)
{
    return formatDateTime({day}).substr(0, 10);
}

void printSummary(std::ostream& out, const SampleSummary& s)
{
    out << "Companies:       " << s.companies << '\n'
        << "Product lines:   " << s.productLines << '\n'
        << "Products:        " << s.products << '\n'
        << "Customers:       " << s.customers << '\n'
        << "Orders:          " << s.orders;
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
    if (s.orders > 0)
        out << "Delivery dates:  " << dayText(s.firstDay) << " to " << dayText(s.lastDay) << '\n';
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

int CliApplication::printHelp(const std::string& command)
{
    const auto found = commands().find(command);
    if (found == commands().end()) {
        m_out << topHelp();
        return 0;
    }
    m_out << "Usage: " << kProgram << ' ' << found->second.usage << "\n\n" << found->second.help;
    return 0;
}

int CliApplication::run(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) {
        m_err << topHelp();
        return 2;
    }
    const std::string& command = arguments.front();
    if (command == "help" || command == "--help" || command == "-h")
        return printHelp(arguments.size() > 1 ? arguments[1] : std::string());
    const auto found = commands().find(command);
    if (found == commands().end()) {
        m_err << kProgram << ": unknown command '" << command << "'\n"
              << "Run '" << kProgram << " --help' for the commands.\n";
        return 2;
    }

    try {
        const CommandLine line(std::span<const std::string>(arguments).subspan(1), found->second.options);
        if (line.helpRequested())
            return printHelp(command);
        if (command == "init")
            return runInit(line);
        if (command == "summary")
            return runSummary(line);
        if (command == "password")
            return runPassword(line);
        return runSql(line);
    } catch (const UsageError& e) {
        m_err << kProgram << ' ' << command << ": " << ResultPrinter::printable(e.what()) << '\n'
              << "Usage: " << kProgram << ' ' << found->second.usage << '\n';
        return 2;
    } catch (const OracleError& e) {
        // Messages quote statements and values: no control character of theirs reaches the terminal.
        m_err << ResultPrinter::printable(e.what()) << '\n';
        return 1;
    } catch (const std::exception& e) {
        m_err << kProgram << ' ' << command << ": " << ResultPrinter::printable(e.what()) << '\n';
        return 1;
    }
}

int CliApplication::runInit(const CommandLine& line)
{
    if (line.positionals().size() != 1)
        throw UsageError(line.positionals().empty() ? "the folder is missing" : "too many arguments");
    const std::filesystem::path folder = line.positionals().front();

    SampleOptions options;
    if (const auto orders = line.value("--orders"))
        options.orders = static_cast<int>(parseWholeNumber(*orders, 0, kMaxOrders, "--orders"));
    if (const auto seed = line.value("--seed"))
        options.seed = parseUnsigned(*seed, "--seed");
    if (const auto day = line.value("--reference-day")) {
        options.referenceDay = parseDateTime(*day);
        if (!options.referenceDay)
            throw UsageError("--reference-day must be a date dd/mm/yyyy, not '" + *day + "'");
    }

    InstallationSettings settings;
    const auto server = line.value("--server");
    SampleSummary summary;
    if (server) {
        summary = createServerSite(folder, *server, options, settings);
    } else {
        settings = Installation::create(folder);
        summary = generateSampleData(folder, options);
    }
    m_out << "Created the ERP database " << (server ? "on the server for the site " : "in ") << folder.string()
          << "\n\n";
    printSummary(m_out, summary);
    m_out << "\nOperator user:   " << settings.user << '\n'
          << "Settings:        " << (folder / "installation.ini").string()
          << (server ? " (server and user; the passwords are in libpq's password file)\n"
                     : " (server alias, users and passwords; readable only by you)\n");
    return 0;
}

int CliApplication::runSummary(const CommandLine& line)
{
    if (line.positionals().size() != 1)
        throw UsageError(line.positionals().empty() ? "the folder is missing" : "too many arguments");
    printSummary(m_out, summarize(line.positionals().front()));
    return 0;
}

int CliApplication::runPassword(const CommandLine& line)
{
    if (line.positionals().size() != 2)
        throw UsageError(line.positionals().size() < 2 ? "the folder and the user are needed" : "too many arguments");
    std::optional<std::string> password;
    try {
        password = core::readSecretLine(m_in);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    if (!password || password->empty())
        throw UsageError("no new password on standard input");
    Installation::setPassword(line.positionals()[0], line.positionals()[1], *password);
    m_out << "Password of " << upper(line.positionals()[1]) << " set.\n";
    return 0;
}

int CliApplication::runSql(const CommandLine& line)
{
    const auto& positionals = line.positionals();
    if (positionals.empty())
        throw UsageError("the folder is missing");
    if (positionals.size() < 2)
        throw UsageError("no statement given");
    std::vector<ParameterArgument> parameters;
    for (const std::string& text : line.values("--param"))
        parameters.push_back(ParameterArgument::parse(text));
    std::optional<double> company;
    if (const auto text = line.value("--company"))
        company = static_cast<double>(parseWholeNumber(*text, -kMaxCompany, kMaxCompany, "--company"));
    std::optional<std::string> password;
    try {
        core::SecretSources sources;
        sources.argument = line.value("--password");
        if (const auto file = line.value("--password-file"))
            sources.file = *file;
        sources.standardInput = line.has("--password-stdin");
        sources.environmentVariable = line.has("--user") ? "ZORVA_PASSWORD" : nullptr;
        password = core::readSecret(sources, m_in);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    if (line.has("--user") != password.has_value())
        throw UsageError("--user and its password go together");
    if (line.has("--password"))
        m_err << core::commandLinePasswordWarning(std::string(kProgram) + " sql");

    const std::filesystem::path folder = positionals.front();
    const InstallationSettings settings = Installation::read(folder);
    const std::string user = line.has("--user") ? *line.value("--user") : settings.user;
    const auto session = Session::login(folder, user, password.value_or(settings.password));
    session->execute("SET ROLE ZORVA_USER IDENTIFIED BY " + settings.rolePassword);
    if (company) {
        const auto setCompany = session->prepare("BEGIN ZORVA.PKG_ZORVA.SET_EMPRESA(:empresa); END;");
        setCompany->bind("EMPRESA", Value::real(*company));
        setCompany->execute();
    }

    ResultPrinter printer(m_out);
    std::set<std::string> used;
    for (std::size_t i = 1; i < positionals.size(); ++i) {
        const auto statement = session->prepare(positionals[i]);
        for (const std::string& name : statement->parameterNames()) {
            // The last -p of a name wins, as a later option overrides an earlier one.
            for (const ParameterArgument& p : parameters) {
                if (upper(p.name) == name) {
                    statement->bind(name, p.value);
                    used.insert(name);
                }
            }
        }
        statement->execute();
        if (i > 1)
            m_out << '\n';
        if (statement->isQuery())
            printer.printRows(*statement);
        else
            printer.printRowsAffected(statement->rowsAffected());
    }
    for (const ParameterArgument& p : parameters)
        if (!used.count(upper(p.name)))
            m_err << kProgram << " sql: warning: no statement has the parameter :" << ResultPrinter::printable(p.name)
                  << '\n';
    return 0;
}

}  // namespace zorva::erpdb::cli
