#include "CliApplication.h"

#include "CommandLine.h"
#include "ParameterArgument.h"
#include "ResultPrinter.h"

#include "erpdb/Calendar.h"
#include "erpdb/Installation.h"
#include "erpdb/OracleError.h"
#include "erpdb/SampleData.h"
#include "erpdb/Session.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <span>

namespace zorva::erpdb::cli {
namespace {

constexpr const char* kProgram = "zorva-erpdb";
constexpr long long kMaxOrders = 200000;  // about 900 000 order items, well within memory

struct CommandInfo {
    const char* usage;
    const char* help;
    std::vector<OptionSpec> options;
};

const std::map<std::string, CommandInfo>& commands()
{
    static const std::map<std::string, CommandInfo> all = {
        {"init",
         {"init DIR [--orders N] [--seed S] [--reference-day DATE]",
          "Creates an ERP database in DIR (a new or empty folder) and fills it with the sample\n"
          "company group: companies, product lines, products, customers, orders with their items\n"
          "and load lists, stock labels, accounting documents and users. The same seed, number of\n"
          "orders and reference day give the same data.\n"
          "\n"
          "Options:\n"
          "  --orders N            sales orders to generate, 1 to 8 items each (default 400)\n"
          "  --seed S              seed of the generator (default 1)\n"
          "  --reference-day DATE  centre the orders on this day, dd/mm/yyyy (default today)\n"
          "\n"
          "The passwords are generated at random and kept in DIR/installation.ini, readable\n"
          "only by its owner; they are never printed.\n",
          {{"--orders", "", true, false}, {"--seed", "", true, false}, {"--reference-day", "", true, false}}}},
        {"summary",
         {"summary DIR",
          "Shows what the ERP database in DIR holds: companies, product lines, products,\n"
          "customers, orders by status, order items, load lists, stock labels, users and the\n"
          "range of delivery dates.\n",
          {}}},
        {"sql",
         {"sql DIR [--user U --password P] [--company N] [-p NAME=VALUE]... STATEMENT...",
          "Runs Oracle SQL statements, in the order given, in one new session on the ERP\n"
          "database in DIR. A query prints its rows as tab-separated lines under a line of\n"
          "column names; any other statement prints how many rows it changed.\n"
          "\n"
          "Options:\n"
          "  --user U, --password P  log in as U (default: the installation's operator, with\n"
          "                          the password from DIR/installation.ini)\n"
          "  --company N             make company N the session's company first\n"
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
          "return and backslash print as \\t, \\n, \\r and \\\\.\n"
          "\n"
          "Example:\n"
          "  zorva-erpdb sql db -p D:date=15/03/2024 \\\n"
          "    \"select situacao, count(*) n from zorva_ven.pedido where data_entrega >= :d group by situacao\"\n",
          {{"--user", "", true, false},
           {"--password", "", true, false},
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
        return runSql(line);
    } catch (const UsageError& e) {
        m_err << kProgram << ' ' << command << ": " << e.what() << '\n'
              << "Usage: " << kProgram << ' ' << found->second.usage << '\n';
        return 2;
    } catch (const OracleError& e) {
        m_err << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        m_err << kProgram << ' ' << command << ": " << e.what() << '\n';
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

    const InstallationSettings settings = Installation::create(folder);
    const SampleSummary summary = generateSampleData(folder, options);
    m_out << "Created the ERP database in " << folder.string() << "\n\n";
    printSummary(m_out, summary);
    m_out << "\nOperator user:   " << settings.user << '\n'
          << "Settings:        " << (folder / "installation.ini").string()
          << " (server alias, users and passwords; readable only by you)\n";
    return 0;
}

int CliApplication::runSummary(const CommandLine& line)
{
    if (line.positionals().size() != 1)
        throw UsageError(line.positionals().empty() ? "the folder is missing" : "too many arguments");
    printSummary(m_out, summarize(line.positionals().front()));
    return 0;
}

int CliApplication::runSql(const CommandLine& line)
{
    const auto& positionals = line.positionals();
    if (positionals.empty())
        throw UsageError("the folder is missing");
    if (positionals.size() < 2)
        throw UsageError("no statement given");
    if (line.has("--user") != line.has("--password"))
        throw UsageError("--user and --password go together");
    std::vector<ParameterArgument> parameters;
    for (const std::string& text : line.values("--param"))
        parameters.push_back(ParameterArgument::parse(text));
    std::optional<double> company;
    if (const auto text = line.value("--company"))
        company = parseDecimal(*text, "--company");

    const std::filesystem::path folder = positionals.front();
    std::string user, password;
    if (line.has("--user")) {
        user = *line.value("--user");
        password = *line.value("--password");
    } else {
        const InstallationSettings settings = Installation::read(folder);
        user = settings.user;
        password = settings.password;
    }
    const auto session = Session::login(folder, user, password);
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
            m_err << kProgram << " sql: warning: no statement has the parameter :" << p.name << '\n';
    return 0;
}

}  // namespace zorva::erpdb::cli
