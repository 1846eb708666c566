#include <testing/TempFolder.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace zorva::erpdb::testing {

using namespace zorva::test;
namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the built tool through the shell, the way an integrator would.
Outcome runTool(const TempFolder& temp, const std::vector<std::string>& arguments)
{
    const char* binaryDir = std::getenv("ZORVA_BINARY_DIR");
    if (!binaryDir)
        return {};
    std::string command = quoted(std::string(binaryDir) + "/bin/zorva-erpdb");
    for (const std::string& argument : arguments)
        command += " " + quoted(argument);
    const auto errFile = temp.path() / "stderr.txt";
    command += " 2>" + quoted(errFile.string());

    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        outcome.out.append(buffer, read);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    outcome.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return outcome;
}

TEST(CliBinaryTest, CreatesQueriesAndReportsErrorsThroughItsExitStatus)
{
    ASSERT_NE(std::getenv("ZORVA_BINARY_DIR"), nullptr) << "run under ctest";
    TempFolder temp;
    const std::string db = (temp.path() / "erp").string();

    const Outcome init = runTool(temp, {"init", db, "--orders", "12", "--reference-day", "15/03/2024"});
    ASSERT_EQ(init.status, 0) << init.err;
    EXPECT_NE(init.out.find("Orders:          12"), std::string::npos) << init.out;

    const Outcome query = runTool(temp, {"sql", db, "select count(*) n from zorva_ven.pedido"});
    EXPECT_EQ(query.status, 0) << query.err;
    EXPECT_EQ(query.out, "N\n12\n(1 row)\n");

    const Outcome missing = runTool(temp, {"summary", db + "-nada"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind("ORA-12154", 0), 0u) << missing.err;

    const Outcome misuse = runTool(temp, {"sql", db});
    EXPECT_EQ(misuse.status, 2);
    EXPECT_NE(misuse.err.find("Usage: zorva-erpdb sql"), std::string::npos) << misuse.err;
}

}  // namespace
}  // namespace zorva::erpdb::testing
