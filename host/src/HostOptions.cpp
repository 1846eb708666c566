#include "HostOptions.h"

#include "core/CommandLineSecrets.h"
#include "core/SafeOutputFile.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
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

double optionWholeNumber(const std::string& option, const std::string& text)
{
    const double v = optionNumber(option, text);
    // Whole numbers a double holds exactly; "1e400", "nan" and "2.5" are no company.
    if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 999'999'999'999'999.0)
        throw std::invalid_argument(option + " expects a whole number, not '" + text + "'");
    return v;
}

void requireWritableOutput(const std::string& option, const std::string& path)
{
    if (const std::string refusal = zorva::core::outputFileRefusal(path); !refusal.empty())
        throw std::invalid_argument(option + ": " + refusal);
}

bool takePasswordOption(const std::string& option, const std::function<const std::string&()>& value,
                        PasswordOptions& passwords)
{
    if (option == "--password")
        passwords.argument = value();
    else if (option == "--password-file")
        passwords.file = value();
    else if (option == "--password-stdin")
        passwords.standardInput = true;
    else if (option == "--role-password-file")
        passwords.roleFile = value();
    else
        return false;
    return true;
}

void readPasswords(const PasswordOptions& passwords, const std::string& program, const std::string& user,
                   std::string& password, std::string& rolePassword)
{
    zorva::core::SecretSources userSources;
    userSources.argument = passwords.argument;
    if (passwords.file)
        userSources.file = *passwords.file;
    userSources.standardInput = passwords.standardInput;
    userSources.environmentVariable = user.empty() ? nullptr : "ZORVA_PASSWORD";
    password = zorva::core::readSecret(userSources, std::cin).value_or(std::string());
    if (passwords.argument)
        std::cerr << zorva::core::commandLinePasswordWarning(program);
    if (user.empty() != password.empty())
        throw std::invalid_argument("--user and its password go together");

    zorva::core::SecretSources roleSources;
    if (passwords.roleFile)
        roleSources.file = *passwords.roleFile;
    roleSources.environmentVariable = "ZORVA_ROLE_PASSWORD";
    rolePassword = zorva::core::readSecret(roleSources, std::cin).value_or(std::string());
}

const char* passwordUsage()
{
    return "  --user U            database user (default: the installation's operator, with the\n"
           "                      password from the installation settings); U's password:\n"
           "  --password-file F   the first line of file F\n"
           "  --password-stdin    the first line read from standard input\n"
           "                      (else the environment variable ZORVA_PASSWORD)\n"
           "  --password P        P itself; visible to every local user, hence a warning\n"
           "  --role-password-file F  the password of the ERP's role ZORVA_USER, first line of F\n"
           "                      (else $ZORVA_ROLE_PASSWORD, else the installation settings),\n"
           "                      so that a user runs it without the operator's settings\n";
}

const char* hostUsage()
{
    static const std::string text =
        std::string("Usage: zorva-host [options]\n"
                    "Sample ERP host: logs in to the ERP database, hands the session to the VEN121\n"
                    "module and opens \"VEN121 - Previsão de Embarque\".\n"
                    "\n"
                    "  --db DIR            ERP database folder (default: $ZORVA_DB, else ./var/erpdb)\n") +
        passwordUsage() +
        "  --company N         the session's current company (default 1), a whole number;\n"
        "                      one the user may work with (0: every company, if the user\n"
        "                      may work with all)\n"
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
        "  The PDF replaces only a regular file the user may write, once it is complete;\n"
        "  a symbolic link or a read-only file at FILE is refused and left as it is.\n"
        "  --show SECONDS      instead of printing, show the filled-in window and then the\n"
        "                      preview of the report on the screen for SECONDS each, and\n"
        "                      print \"showing NAME WIDTHxHEIGHT+X+Y\" on stdout as each is up\n"
        "                      (for screenshots; needs a display, no --pdf)\n"
        "  --find TEXT         instead of printing, open the preview, find TEXT in it with\n"
        "                      the find bar (without regard to case or accents) through\n"
        "                      the whole report, and print \"FOUND: PAGE\" per occurrence in\n"
        "                      order, or \"FOUND: none\" (no --pdf; with --show the find bar\n"
        "                      stays on the screen)\n"
        "  --thumbnails        with --show: the preview shows its page thumbnails\n";
    return text.c_str();
}

HostOptions parseHostOptions(const std::vector<std::string>& args)
{
    HostOptions o;
    PasswordOptions passwords;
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
        else if (takeLoginOption(a, value, o, passwords))
            continue;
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
        else if (a == "--find") {
            o.find = value();
            if (o.find.empty())
                throw std::invalid_argument("--find expects a text");
        } else if (a == "--thumbnails")
            o.thumbnails = true;
        else if (a == "--show") {
            o.showSeconds = optionNumber(a, value());
            if (!(o.showSeconds > 0))
                throw std::invalid_argument("--show expects a number of seconds above 0");
        } else
            throw std::invalid_argument("unknown option " + a);
    }
    if (o.help)
        return o;
    readPasswords(passwords, "zorva-host", o.user, o.password, o.rolePassword);
    if (o.batch) {
        if (o.from.empty() || o.to.empty())
            throw std::invalid_argument("--batch needs --from and --to");
        if (o.pdf.empty() && o.showSeconds == 0 && o.find.empty())
            throw std::invalid_argument("--batch needs --pdf FILE");
        if (!o.pdf.empty() && o.showSeconds > 0)
            throw std::invalid_argument("--show prints nothing: leave out --pdf");
        if (!o.pdf.empty() && !o.find.empty())
            throw std::invalid_argument("--find prints nothing: leave out --pdf");
        if (o.thumbnails && o.showSeconds == 0)
            throw std::invalid_argument("--thumbnails works with --show");
        if (!o.pdf.empty())
            requireWritableOutput("--pdf", o.pdf);
    } else if (o.showSeconds > 0 || !o.find.empty()) {
        throw std::invalid_argument(o.find.empty() ? "--show works with --batch" : "--find works with --batch");
    }
    return o;
}
