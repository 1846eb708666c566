#include "HostOptions.h"

#include <cstdlib>
#include <stdexcept>

double optionNumber(const std::string& option, const std::string& text)
{
    try {
        size_t used = 0;
        const double v = std::stod(text, &used);
        if (used == text.size())
            return v;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(option + " expects a number, not '" + text + "'");
}

const char* hostUsage()
{
    return "Usage: zorva-host [options]\n"
           "Sample ERP host: logs in to the ERP database, hands the session to the VEN121\n"
           "module and opens \"VEN121 - Previsão de Embarque\".\n"
           "\n"
           "  --db DIR            ERP database folder (default: $ZORVA_DB, else ./var/erpdb)\n"
           "  --user U            database user (default: the installation's operator)\n"
           "  --password P        its password (default: from the installation settings)\n"
           "  --company N         the session's current company (default 1); one the user\n"
           "                      may work with (0: every company, if the user may work with all)\n"
           "  --language N        1 Portuguese, 2 Spanish, 3 English (default 1)\n"
           "  --modeless          open the screen modelessly\n"
           "  --module PATH       the module library (default: beside this program)\n"
           "  --help              this text\n"
           "\n"
           "Batch mode (no screen needed): fills the window, presses \"&Imprime\" and prints\n"
           "to a PDF file. A message or an error ends it with the text on stderr and exit 1.\n"
           "  --batch --type A|S|F --from dd/mm/yyyy --to dd/mm/yyyy --pdf FILE\n"
           "  [--company N] [--line N] [--shipment-date] [--invoiced]\n"
           "  A: analytic by load list and order; S: synthetic by product;\n"
           "  F: synthetic by product, family and group. The report runs for the session's\n"
           "  current company, as the window proposes it (--company 0: every company).\n"
           "  --show SECONDS      instead of printing, show the filled-in window and then the\n"
           "                      preview of the report on the screen for SECONDS each, and\n"
           "                      print \"showing NAME WIDTHxHEIGHT+X+Y\" on stdout as each is up\n"
           "                      (for screenshots; needs a display, no --pdf)\n";
}

HostOptions parseHostOptions(const std::vector<std::string>& args)
{
    HostOptions o;
    if (const char* env = std::getenv("ZORVA_DB"); env && *env)
        o.databaseFolder = env;
    else
        o.databaseFolder = "var/erpdb";

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--db")
            o.databaseFolder = value();
        else if (a == "--user")
            o.user = value();
        else if (a == "--password")
            o.password = value();
        else if (a == "--company")
            o.company = optionNumber(a, value());
        else if (a == "--language")
            o.language = static_cast<int>(optionNumber(a, value()));
        else if (a == "--modeless")
            o.modeless = true;
        else if (a == "--module")
            o.modulePath = value();
        else if (a == "--batch")
            o.batch = true;
        else if (a == "--type") {
            const std::string& t = value();
            if (t != "A" && t != "S" && t != "F")
                throw std::invalid_argument("--type expects A, S or F");
            o.reportType = t[0];
        } else if (a == "--from")
            o.from = value();
        else if (a == "--to")
            o.to = value();
        else if (a == "--line")
            o.line = optionNumber(a, value());
        else if (a == "--shipment-date")
            o.shipmentDate = true;
        else if (a == "--invoiced")
            o.invoiced = true;
        else if (a == "--pdf")
            o.pdf = value();
        else if (a == "--show") {
            o.showSeconds = optionNumber(a, value());
            if (!(o.showSeconds > 0))
                throw std::invalid_argument("--show expects a number of seconds above 0");
        } else
            throw std::invalid_argument("unknown option " + a);
    }
    if (o.help)
        return o;
    if ((o.user.empty()) != (o.password.empty()))
        throw std::invalid_argument("--user and --password go together");
    if (o.batch) {
        if (o.from.empty() || o.to.empty())
            throw std::invalid_argument("--batch needs --from and --to");
        if (o.pdf.empty() && o.showSeconds == 0)
            throw std::invalid_argument("--batch needs --pdf FILE");
        if (!o.pdf.empty() && o.showSeconds > 0)
            throw std::invalid_argument("--show prints nothing: leave out --pdf");
    } else if (o.showSeconds > 0) {
        throw std::invalid_argument("--show works with --batch");
    }
    return o;
}
