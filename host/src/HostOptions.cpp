#include "HostOptions.h"

#include <cli/SharedOptions.h>

#include <iostream>

namespace zorva::host {

namespace {

const cli::Option modeless{{"modeless"}, "", "open the screen modelessly"};
const cli::Option module{{"module"}, "PATH", "the module library (default: beside this program)"};
const cli::Option batch{{"batch"}, "", "batch mode, below"};
const cli::Option type{{"type"}, "A|S|F", "batch mode: the report's type"};
const cli::Option from{{"from"}, "dd/mm/yyyy", "batch mode: the period's first day"};
const cli::Option to{{"to"}, "dd/mm/yyyy", "batch mode: the period's last day"};
const cli::Option line{{"line"}, "N", "batch mode: the product line (default 0: every line)"};
const cli::Option shipmentDate{{"shipment-date"}, "", "batch mode: filter by forecast shipment date"};
const cli::Option invoiced{{"invoiced"}, "", "batch mode: include invoiced orders"};
const cli::Option pdf{{"pdf"}, "FILE", "batch mode: print the report to FILE"};
const cli::Option show{{"show"},
                       "SECONDS",
                       "instead of printing, show the filled-in window and then the\n"
                       "preview of the report on the screen for SECONDS each, and\n"
                       "print \"showing NAME WIDTHxHEIGHT+X+Y\" on stdout as each is up\n"
                       "(for screenshots; needs a display, no --pdf)"};
const cli::Option find{{"find"},
                       "TEXT",
                       "instead of printing, open the preview, find TEXT in it with\n"
                       "the find bar (without regard to case or accents) through\n"
                       "the whole report, and print \"FOUND: PAGE\" per occurrence in\n"
                       "order, or \"FOUND: none\" (no --pdf; with --show the find bar\n"
                       "stays on the screen)"};
const cli::Option thumbnails{{"thumbnails"}, "", "with --show: the preview shows its page thumbnails"};

std::vector<cli::Option> hostOptionList()
{
    std::vector<cli::Option> options = cli::shared::loginOptions();
    options.insert(options.end(), {modeless, module, batch, type, from, to, line, shipmentDate, invoiced, pdf, show,
                                   find, thumbnails});
    return options;
}

void checkBatch(const HostOptions& o)
{
    if (o.batch) {
        if (o.from.empty() || o.to.empty())
            throw cli::UsageError("--batch needs --from and --to");
        if (o.pdf.empty() && o.showSeconds == 0 && o.find.empty())
            throw cli::UsageError("--batch needs --pdf FILE");
        if (!o.pdf.empty() && o.showSeconds > 0)
            throw cli::UsageError("--show prints nothing: leave out --pdf");
        if (!o.pdf.empty() && !o.find.empty())
            throw cli::UsageError("--find prints nothing: leave out --pdf");
        if (o.thumbnails && o.showSeconds == 0)
            throw cli::UsageError("--thumbnails works with --show");
        if (!o.pdf.empty())
            cli::requireWritableOutput("--pdf", o.pdf);
    } else if (o.showSeconds > 0 || !o.find.empty()) {
        throw cli::UsageError(o.find.empty() ? "--show works with --batch" : "--find works with --batch");
    }
}

}  // namespace

HostOptions loginOptions(const cli::Arguments& arguments, const std::string& program)
{
    HostOptions o;
    o.databaseFolder = cli::shared::databaseFolder(arguments);
    o.company = cli::shared::companyCode(arguments);
    o.language = cli::shared::languageCode(arguments);
    const cli::shared::Credentials credentials = cli::shared::readCredentials(arguments, program, std::cin, std::cerr);
    o.user = credentials.user;
    o.password = credentials.password;
    o.rolePassword = credentials.rolePassword;
    return o;
}

const cli::CommandDefinition& hostCommandLine()
{
    static const cli::CommandDefinition definition{
        "zorva-host", "[options]",
        "Sample ERP host: logs in to the ERP database, hands the session to the VEN121\n"
        "module and opens \"VEN121 - Previsão de Embarque\".\n",
        hostOptionList(),
        "Batch mode (no screen needed): fills the window, presses \"&Imprime\" and prints\n"
        "to a PDF file. A message or an error ends it with the text on stderr and exit 1.\n"
        "  --batch --type A|S|F --from dd/mm/yyyy --to dd/mm/yyyy --pdf FILE\n"
        "  [--company N] [--line N] [--shipment-date] [--invoiced]\n"
        "  A: analytic by load list and order; S: synthetic by product;\n"
        "  F: synthetic by product, family and group. The report runs for the session's\n"
        "  current company, as the window proposes it (--company 0: every company).\n"
        "  The PDF replaces only a regular file the user may write, once it is complete;\n"
        "  a symbolic link or a read-only file at FILE is refused and left as it is.\n"};
    return definition;
}

HostOptions hostOptions(const cli::Arguments& arguments)
{
    HostOptions o = loginOptions(arguments, "zorva-host");
    o.modeless = arguments.isSet(modeless);
    o.modulePath = arguments.value(module).value_or(std::string());
    o.batch = arguments.isSet(batch);
    if (const auto t = arguments.value(type)) {
        if (*t != "A" && *t != "S" && *t != "F")
            throw cli::UsageError("--type expects A, S or F");
        o.reportType = (*t)[0];
    }
    o.from = arguments.value(from).value_or(std::string());
    o.to = arguments.value(to).value_or(std::string());
    if (const auto text = arguments.value(line))
        o.line = cli::decimalNumber(*text, line.spelling());
    o.shipmentDate = arguments.isSet(shipmentDate);
    o.invoiced = arguments.isSet(invoiced);
    o.pdf = arguments.value(pdf).value_or(std::string());
    if (const auto text = arguments.value(find)) {
        o.find = *text;
        if (o.find.empty())
            throw cli::UsageError("--find expects a text");
    }
    o.thumbnails = arguments.isSet(thumbnails);
    if (const auto text = arguments.value(show)) {
        o.showSeconds = cli::decimalNumber(*text, show.spelling());
        if (!(o.showSeconds > 0))
            throw cli::UsageError("--show expects a number of seconds above 0");
    }
    if (!arguments.positionals().empty())
        throw cli::UsageError("unexpected argument " + arguments.positionals().front());
    checkBatch(o);
    return o;
}

}  // namespace zorva::host
