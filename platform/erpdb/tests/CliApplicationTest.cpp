#include "CliApplication.h"
#include <testing/TempFolder.h>

#include "erpdb/Installation.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace zorva::erpdb::cli {
namespace {

using zorva::test::TempFolder;

struct Outcome {
    int status = -1;
    std::string out, err;
};

Outcome run(const std::vector<std::string>& arguments, const std::string& input = {})
{
    std::istringstream in(input);
    std::ostringstream out, err;
    Outcome result;
    result.status = CliApplication(in, out, err).run(arguments);
    result.out = out.str();
    result.err = err.str();
    return result;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class CliApplicationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_temp = std::make_unique<TempFolder>();
        s_db = (s_temp->path() / "erp").string();
        s_init = run({"init", s_db, "--orders", "30", "--seed", "5", "--reference-day", "15/03/2024"});
    }
    static void TearDownTestSuite() { s_temp.reset(); }

    static std::unique_ptr<TempFolder> s_temp;
    static std::string s_db;
    static Outcome s_init;
};

std::unique_ptr<TempFolder> CliApplicationTest::s_temp;
std::string CliApplicationTest::s_db;
Outcome CliApplicationTest::s_init;

TEST_F(CliApplicationTest, InitReportsWhatItMadeButNoPassword)
{
    ASSERT_EQ(s_init.status, 0) << s_init.err;
    EXPECT_TRUE(contains(s_init.out, "Orders:          30 (")) << s_init.out;
    EXPECT_TRUE(contains(s_init.out, "installation.ini")) << s_init.out;
    const InstallationSettings settings = Installation::read(s_db);
    EXPECT_FALSE(contains(s_init.out + s_init.err, settings.password));
    EXPECT_FALSE(contains(s_init.out + s_init.err, settings.rolePassword));

    const Outcome again = run({"init", s_db});
    EXPECT_EQ(again.status, 1) << "a folder with a database is left alone";
    EXPECT_TRUE(contains(again.err, "ORA-")) << again.err;
}

TEST_F(CliApplicationTest, SummaryTellsTheCountsAndDates)
{
    const Outcome r = run({"summary", s_db});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "Orders:          30 (")) << r.out;
    EXPECT_TRUE(contains(r.out, "Companies:       4")) << r.out;
    EXPECT_TRUE(contains(r.out, "Delivery dates:  ")) << r.out;
}

TEST_F(CliApplicationTest, QueryPrintsTypedParametersAsTabSeparatedRows)
{
    const Outcome r = run({"sql", s_db, "-p", "S=abc", "-p", "N:num=1.5", "-p", "I:int=3", "-p", "Z:null", "-p",
                           "D:date=31/03/2024 10:00",
                           "select :s s, :n + 1 n, :i i, :z z, to_char(:d, 'dd/mm/yyyy hh24:mi') d,"
                           " to_date('01/04/2024', 'dd/mm/yyyy') t from dual"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "S\tN\tI\tZ\tD\tT\nabc\t2.5\t3\t\t31/03/2024 10:00\t01/04/2024 00:00:00\n(1 row)\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliApplicationTest, StatementsRunInOrderInOneSession)
{
    const Outcome r = run({"sql", s_db, "--company", "2", "-p", "C:int=1001",
                           "update zorva_ven.cliente set uf = uf where codigo_cliente = :c",
                           "select zorva.pkg_zorva.get_empresa empresa from dual",
                           "delete zorva_ven.cliente where codigo_cliente = -1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1 row affected\n\nEMPRESA\n2\n(1 row)\n\n0 rows affected\n");
}

TEST_F(CliApplicationTest, UnusedParameterIsWarnedAbout)
{
    const Outcome r = run({"sql", s_db, "-p", "EMPRSA=1", "select 1 um from dual"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "UM\n1\n(1 row)\n");
    EXPECT_TRUE(contains(r.err, "EMPRSA")) << r.err;
}

TEST_F(CliApplicationTest, DatabaseErrorsPrintTheOracleMessage)
{
    const struct {
        std::vector<std::string> arguments;
        const char* code;
    } cases[] = {
        {{"sql", s_db, "select * from zorva_ven.nao_existe"}, "ORA-00942"},
        {{"sql", s_db, "select :x from dual"}, "ORA-01008"},
        {{"sql", s_db, "--user", "ZORVA_OPERADOR", "--password", "errada", "select 1 from dual"}, "ORA-01017"},
        {{"sql", s_db + "-nada", "select 1 from dual"}, "ORA-12154"},
        {{"summary", s_db + "-nada"}, "ORA-12154"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.status, 1) << c.code;
        EXPECT_TRUE(contains(r.err, c.code)) << c.code << ": " << r.err;
    }
}

TEST_F(CliApplicationTest, WrongUseGivesAUsageLine)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"sql", s_db},                                       // no statement
        {"sql"},                                             // no folder
        {"sql", s_db, "--user", "X", "select 1 from dual"},  // password missing
        {"sql", s_db, "-p", "D:date=32/01/2024", "select 1 from dual"},
        {"sql", s_db, "--company", "dois", "select 1 from dual"},
        {"init", s_db + "-novo", "--orders", "muitos"},
        {"init", s_db + "-novo", "--orders", "-3"},
        {"init", s_db + "-novo", "--seed", "-1"},
        {"init", s_db + "-novo", "--reference-day", "2024-03-15"},
        {"summary", s_db, "extra"},
    };
    for (const auto& arguments : cases) {
        const Outcome r = run(arguments);
        EXPECT_EQ(r.status, 2) << (arguments.empty() ? "" : arguments.back());
        EXPECT_TRUE(contains(r.err, "zorva-erpdb")) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(s_db + "-novo")) << "nothing is created on wrong use";
}

// A password is one line of at most 4096 bytes: an endless input is refused, not read to its end.
TEST_F(CliApplicationTest, PasswordInputIsBounded)
{
    const Outcome endless =
        run({"sql", s_db, "--user", "VENDEDOR", "--password-file", "/dev/zero", "select 1 from dual"});
    EXPECT_EQ(endless.status, 2);
    EXPECT_TRUE(contains(endless.err, "longer than 4096 bytes")) << endless.err;
    const Outcome tooLong = run({"password", s_db, "VENDEDOR"}, std::string(5000, 'x'));
    EXPECT_EQ(tooLong.status, 2);
    EXPECT_TRUE(contains(tooLong.err, "longer than 4096 bytes")) << tooLong.err;
}

// Rows and messages from the database show control characters escaped.
TEST_F(CliApplicationTest, ControlCharactersAreShownEscaped)
{
    const Outcome r = run({"sql", s_db, "select chr(27) || '[2J' x from dual", "select \"A\aB\" from dual"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "X\n\\x1b[2J\n(1 row)\n");
    EXPECT_EQ(r.err, "ORA-00904: \"A\\x07B\": invalid identifier\n");
}

TEST(CliHelpTest, EveryCommandHasHelp)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--help"},         {"-h"},
        {"help"},           {"help", "sql"},
        {"init", "--help"}, {"summary", "--help"},
        {"sql", "--help"},  {"sql", "-h", "ignored", "select 1 from dual"},
    };
    for (const auto& arguments : cases) {
        const Outcome r = run(arguments);
        EXPECT_EQ(r.status, 0) << arguments.back();
        EXPECT_TRUE(r.out.starts_with("Usage: zorva-erpdb ")) << r.out;
    }
    EXPECT_TRUE(contains(run({"sql", "--help"}).out, "NAME:date=")) << "parameter types are documented";
}

}  // namespace
}  // namespace zorva::erpdb::cli
