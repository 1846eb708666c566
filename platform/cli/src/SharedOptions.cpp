/*
 * Defines the login options that several programs share and turns their values into a database
 * folder, company and language codes, and credentials. Each Option is a function-local static, so
 * every program spells and describes it the same way. The list builders copy these options, and
 * the readers find values by each option's spelling. readCredentials hands the password sources to
 * core::readSecret and turns its invalid_argument failures into UsageError.
 */
#include "cli/SharedOptions.h"

#include "core/CommandLineSecrets.h"

#include <cstdlib>
#include <ostream>

namespace zorva::cli::shared {
namespace {

// Whole numbers a double holds exactly.
constexpr long long kMaxCompany = 999'999'999'999'999;

}  // namespace

const Option& database()
{
    static const Option option{{"db"}, "DIR", "ERP database folder (default: $ZORVA_DB, else ./var/erpdb)"};
    return option;
}

const Option& user()
{
    // The description ends with "U's password:" because userOptions lists the password sources
    // right after --user, so the help reads them as its continuation; that order must be kept.
    static const Option option{{"user"},
                               "U",
                               "database user (default: the installation's operator, with the\n"
                               "password from the installation settings); U's password:"};
    return option;
}

const Option& passwordFile()
{
    static const Option option{{"password-file"}, "F", "the first line of file F (at most 4096 bytes)"};
    return option;
}

const Option& passwordStdin()
{
    static const Option option{{"password-stdin"},
                               "",
                               "the first line read from standard input\n"
                               "(else the environment variable ZORVA_PASSWORD)"};
    return option;
}

const Option& password()
{
    static const Option option{{"password"}, "P", "P itself; visible to every local user, hence a warning"};
    return option;
}

const Option& rolePasswordFile()
{
    static const Option option{{"role-password-file"},
                               "F",
                               "the password of the ERP's role ZORVA_USER, first line of F\n"
                               "(else $ZORVA_ROLE_PASSWORD, else the installation settings),\n"
                               "so that a user runs it without the operator's settings"};
    return option;
}

const Option& company()
{
    static const Option option{{"company"},
                               "N",
                               "the session's current company (default 1), a whole number;\n"
                               "one the user may work with (0: every company, if the user\n"
                               "may work with all)"};
    return option;
}

const Option& language()
{
    static const Option option{{"language"}, "N", "1 Portuguese, 2 Spanish, 3 English (default 1)"};
    return option;
}

std::vector<Option> userOptions()
{
    return {user(), passwordFile(), passwordStdin(), password()};
}

std::vector<Option> loginOptions()
{
    std::vector<Option> options{database()};
    // The range-for keeps the temporary returned by userOptions alive for the whole loop, so its
    // elements can be moved from.
    for (Option& option : userOptions())
        options.push_back(std::move(option));
    // Help lists the options in this order: db, user and password sources, role password, company,
    // language.
    options.insert(options.end(), {rolePasswordFile(), company(), language()});
    return options;
}

std::string databaseFolder(const Arguments& arguments)
{
    if (const auto folder = arguments.value(database()))
        return *folder;
    // An empty $ZORVA_DB counts as unset; the fallback path is relative to the working directory.
    const char* environment = std::getenv("ZORVA_DB");
    return environment && *environment ? environment : "var/erpdb";
}

double companyCode(const Arguments& arguments)
{
    const auto text = arguments.value(company());
    // The value is checked as a whole number within ±kMaxCompany, so 0 passes while "1.5" and
    // "1e400" throw; the result is then widened to double.
    return text ? static_cast<double>(wholeNumber(*text, -kMaxCompany, kMaxCompany, company().spelling())) : 1;
}

int languageCode(const Arguments& arguments)
{
    const auto text = arguments.value(language());
    // Only 1, 2 or 3 is accepted; an absent option means 1.
    return text ? static_cast<int>(wholeNumber(*text, 1, 3, language().spelling())) : 1;
}

Credentials readCredentials(const Arguments& arguments, const std::string& program, std::istream& in, std::ostream& err)
{
    Credentials credentials;
    credentials.user = arguments.value(user()).value_or(std::string());
    try {
        core::SecretSources userSources;
        userSources.argument = arguments.value(password());
        if (const auto file = arguments.value(passwordFile()))
            userSources.file = *file;
        userSources.standardInput = arguments.isSet(passwordStdin());
        // The environment variable is read only with --user, so an exported ZORVA_PASSWORD alone
        // cannot supply a password without a user.
        userSources.environmentVariable = arguments.isSet(user()) ? "ZORVA_PASSWORD" : nullptr;
        const auto secret = core::readSecret(userSources, in);
        // User and password must come together or not at all: --user with no password throws, and
        // so does a password without --user, such as "--password P" alone.
        if (arguments.isSet(user()) != secret.has_value())
            throw UsageError("--user and its password go together");
        credentials.password = secret.value_or(std::string());

        core::SecretSources roleSources;
        if (const auto file = arguments.value(rolePasswordFile()))
            roleSources.file = *file;
        roleSources.environmentVariable = "ZORVA_ROLE_PASSWORD";
        // The role password has its own sources and no user check; when none of them gives a
        // value, it stays empty.
        credentials.rolePassword = core::readSecret(roleSources, in).value_or(std::string());
    } catch (const UsageError&) {
        throw;
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    // The warning is written only after everything has been read, so a call that throws writes
    // nothing to err.
    if (arguments.isSet(password()))
        err << core::commandLinePasswordWarning(program);
    return credentials;
}

}  // namespace zorva::cli::shared
