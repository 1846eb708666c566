/*
 * Checks the argument layer through its public calls. It covers options mixed with positionals,
 * the program-then-command mode, Qt errors rewritten as one-line messages, the number readers, the
 * shared login options and password sources, and the usage-error and help texts. The fixtures
 * seed, param and quiet cover an option with a value, a repeatable option with a short alias, and
 * a switch.
 */
#include <cli/Command.h>
#include <cli/SharedOptions.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace zorva::cli {
namespace {

const Option seed{{"seed"}, "S", "seed"};
// The trailing true marks it repeatable; its spelling is "--param" even when it is given as "-p".
const Option param{{"p", "param"}, "NAME=VALUE", "a parameter", true};
const Option quiet{{"quiet"}, "", "say less"};
const std::vector<Option> options = {seed, param, quiet};

TEST(CliArgumentsTest, OptionsMayComeAnywhereAndDoubleDashEndsThem)
{
    // In the default mode options may follow positionals. "--" ends the options, so
    // "-not-an-option" is a positional.
    const Arguments line = Arguments::parse(
        {"db", "--seed=5", "-p", "A=1", "select 1", "--param", "B=2", "--quiet", "--", "-not-an-option"}, options);
    EXPECT_EQ(line.positionals(), (std::vector<std::string>{"db", "select 1", "-not-an-option"}));
    EXPECT_EQ(line.value(seed), std::optional<std::string>("5"));
    // Values given under -p and under --param are collected together, in order.
    EXPECT_EQ(line.values(param), (std::vector<std::string>{"A=1", "B=2"}));
    EXPECT_TRUE(line.isSet(quiet));
    EXPECT_FALSE(line.helpRequested());
    // In this mode -h counts even after a positional.
    EXPECT_TRUE(Arguments::parse({"db", "-h"}, options).helpRequested());
    EXPECT_TRUE(Arguments::parse({"--version"}, options).versionRequested());
    EXPECT_EQ(line.value(quiet), std::nullopt) << "a switch has no value";
}

TEST(CliArgumentsTest, AProgramsOwnOptionsEndAtItsCommand)
{
    // With ArePositional, "sql" ends the program's options. --seed, 1 and -h stay positional for
    // the command, so helpRequested is false here.
    const Arguments line =
        Arguments::parse({"--quiet", "sql", "--seed", "1", "-h"}, options, OptionsAfterPositionals::ArePositional);
    EXPECT_TRUE(line.isSet(quiet));
    EXPECT_FALSE(line.helpRequested());
    EXPECT_EQ(line.positionals(), (std::vector<std::string>{"sql", "--seed", "1", "-h"}));
}

TEST(CliArgumentsTest, WrongUseIsAUsageErrorNamingTheProblem)
{
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"db", "--orders", "5"}, "unknown option --orders"},
        {{"db", "-x"}, "unknown option -x"},
        {{"db", "--orders=5"}, "unknown option --orders"},
        {{"db", "--seed"}, "--seed needs a value"},
        {{"db", "--quiet=yes"}, "--quiet takes no value"},
        {{"db", "--seed", "1", "--seed=2"}, "--seed given twice"},
        {{"db", "--quiet", "--quiet"}, "--quiet given twice"},
    };
    // Each case must throw; a case that parses reaches ADD_FAILURE, which names the expected
    // message.
    for (const auto& c : cases) {
        try {
            Arguments::parse(c.arguments, options);
            ADD_FAILURE() << c.message;
        } catch (const UsageError& e) {
            // Messages must match exactly, so the rewording in usageMessage and the "given twice"
            // check are pinned here.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(CliArgumentsTest, NumbersAreCheckedWhole)
{
    // Bounds are inclusive, and -12 lies within -20 to 20.
    EXPECT_EQ(wholeNumber("-12", -20, 20, "--n"), -12);
    EXPECT_EQ(unsignedNumber("18446744073709551615", "--n"), 18446744073709551615ull);
    EXPECT_EQ(decimalNumber("-1.5", "--n"), -1.5);
    const struct {
        std::function<void()> read;
        const char* text;
    } wrong[] = {
        {[] { wholeNumber("21", -20, 20, "--n"); }, "21"},    {[] { wholeNumber("1.5", -20, 20, "--n"); }, "1.5"},
        {[] { wholeNumber("", -20, 20, "--n"); }, "(empty)"}, {[] { unsignedNumber("-1", "--n"); }, "-1"},
        {[] { decimalNumber("1,5", "--n"); }, "1,5"},         {[] { decimalNumber("inf", "--n"); }, "inf"},
        {[] { decimalNumber("nan", "--n"); }, "nan"},
    };
    // Each reader must throw UsageError; the streamed text names the failing case in the report.
    for (const auto& w : wrong)
        EXPECT_THROW(w.read(), UsageError) << w.text;
}

// The options several programs share: defaults, ranges and the password sources.
TEST(CliSharedOptionsTest, LoginOptionsHaveDefaultsAndChecks)
{
    const std::vector<Option> login = shared::loginOptions();
    // With nothing given, company and language both default to 1.
    const Arguments none = Arguments::parse({}, login);
    EXPECT_EQ(shared::companyCode(none), 1);
    EXPECT_EQ(shared::languageCode(none), 1);
    const Arguments given = Arguments::parse({"--db", "erp", "--company", "0", "--language", "3"}, login);
    EXPECT_EQ(shared::databaseFolder(given), "erp");
    // Company 0 is accepted because the range is symmetric around it.
    EXPECT_EQ(shared::companyCode(given), 0);
    EXPECT_EQ(shared::languageCode(given), 3);
    for (const std::vector<std::string> wrong : std::vector<std::vector<std::string>>{
             {"--company", "1.5"}, {"--company", "1e400"}, {"--language", "4"}, {"--language", "1.5"}}) {
        const Arguments line = Arguments::parse(wrong, login);
        // The comma operator runs companyCode before languageCode. Company cases throw in the
        // first call; language cases pass it with the default 1 and throw in the second.
        EXPECT_THROW((shared::companyCode(line), shared::languageCode(line)), UsageError) << wrong[1];
    }
}

TEST(CliSharedOptionsTest, PasswordsComeFromOneSourceWithTheirUser)
{
    const std::vector<Option> login = shared::loginOptions();
    std::istringstream in("segredo\n");
    std::ostringstream err;
    const shared::Credentials fromInput =
        shared::readCredentials(Arguments::parse({"--user", "U", "--password-stdin"}, login), "prog", in, err);
    EXPECT_EQ(fromInput.user, "U");
    EXPECT_EQ(fromInput.password, "segredo");
    EXPECT_EQ(err.str(), "");

    const shared::Credentials argument =
        shared::readCredentials(Arguments::parse({"--user", "U", "--password", "P"}, login), "prog", in, err);
    EXPECT_EQ(argument.password, "P");
    EXPECT_NE(err.str().find("prog"), std::string::npos) << "a password in the arguments is warned about";

    // A user with no password, a password with no user, and two sources at once must each be a
    // usage error.
    for (const std::vector<std::string> wrong : std::vector<std::vector<std::string>>{
             {"--user", "U"}, {"--password", "P"}, {"--user", "U", "--password", "P", "--password-stdin"}}) {
        // Each case gets a fresh stream, so --password-stdin always has a line to read.
        std::istringstream input("x\n");
        EXPECT_THROW(shared::readCredentials(Arguments::parse(wrong, login), "prog", input, err), UsageError)
            << wrong.back();
    }
}

TEST(CliCommandTest, UsageErrorsAreOneLineWithTheUsageAndAHint)
{
    const CommandDefinition program{"prog", "COMMAND", "Does things.", {}, {}};
    const CommandDefinition command{"run", "run FILE", "Runs FILE.", {seed}, {}};
    std::ostringstream err;
    // The ESC byte and the newline come back escaped, keeping the report on one line, followed by
    // the usage line and the hint.
    EXPECT_EQ(reportUsageError(err, program, &command, "no such \x1b[2Jfile\nnext"), WrongUsage);
    EXPECT_EQ(err.str(), "prog run: no such \\x1b[2Jfile\\nnext\nUsage: prog run FILE\nTry 'prog run --help'.\n");
    const std::string help = commandHelp(program, command);
    EXPECT_EQ(help.rfind("Usage: prog run FILE\n", 0), 0u) << help;
    // The description starts at column 22, and -h, --help is appended although the command
    // declares only --seed.
    EXPECT_NE(help.find("  --seed S            seed\n"), std::string::npos) << help;
    EXPECT_NE(help.find("  -h, --help"), std::string::npos) << help;
    // The version text starts with the program's name and a space.
    EXPECT_EQ(versionText("prog").rfind("prog ", 0), 0u);
}

}  // namespace
}  // namespace zorva::cli
