// Passwords and output paths taken from a command line: where a password may come from, and
// which files a program may write.

#include "core/CommandLineSecrets.h"
#include "core/SafeOutputFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using zorva::core::outputFileRefusal;
using zorva::core::readSecret;
using zorva::core::SecretSources;

namespace {

struct TemporaryFolder {
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "zorva-core-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { fs::remove_all(path); }
    fs::path write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path / name) << text;
        return path / name;
    }
    fs::path path;
};

}  // namespace

TEST(CommandLineSecrets, EachSourceGivesItsFirstLine)
{
    TemporaryFolder folder;
    const fs::path file = folder.write("password", "from-file\r\nsecond line\n");
    ::setenv("ZORVA_TEST_SECRET", "from-environment", 1);
    const struct {
        const char* name;
        SecretSources sources;
        std::string input;
        std::optional<std::string> expected;
    } cases[] = {
        {"argument", {.argument = "given"}, "", "given"},
        {"file, CR LF ended", {.file = file}, "", "from-file"},
        {"standard input", {.standardInput = true}, "typed\nrest\n", "typed"},
        {"environment", {.environmentVariable = "ZORVA_TEST_SECRET"}, "", "from-environment"},
        {"an option wins over the environment",
         {.argument = "given", .environmentVariable = "ZORVA_TEST_SECRET"},
         "",
         "given"},
        {"nothing given", {.environmentVariable = "ZORVA_TEST_UNSET"}, "", std::nullopt},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        EXPECT_EQ(readSecret(c.sources, in), c.expected) << c.name;
    }
    ::unsetenv("ZORVA_TEST_SECRET");
}

TEST(CommandLineSecrets, UnusableSourcesAreRefusedByName)
{
    TemporaryFolder folder;
    const fs::path empty = folder.write("empty", "\n");
    const struct {
        const char* name;
        SecretSources sources;
        const char* message;
    } cases[] = {
        {"two sources", {.argument = "a", .standardInput = true}, "give the password one way only"},
        {"missing file", {.file = folder.path / "none"}, "cannot read the password file"},
        {"empty line", {.file = empty}, "the password is empty"},
        {"closed standard input", {.standardInput = true}, "no password on standard input"},
        {"endless file", {.file = "/dev/zero"}, "longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        std::istringstream in;
        try {
            readSecret(c.sources, in);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::invalid_argument& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.message), std::string::npos)
                << c.name << ": " << refused.what();
        }
    }
}

TEST(OutputFile, OnlyMissingOrRegularTargetsAreWritten)
{
    TemporaryFolder folder;
    const fs::path regular = folder.write("report.pdf", "old");
    const fs::path readOnly = folder.write("read-only.pdf", "old");
    fs::permissions(readOnly, fs::perms::owner_read);
    fs::create_symlink(regular, folder.path / "own-link.pdf");
    fs::create_symlink(folder.path, folder.path / "link-to-folder");
    fs::create_symlink(folder.path / "none.pdf", folder.path / "dangling.pdf");
    const struct {
        fs::path path;
        const char* refusal;  // empty: allowed
    } cases[] = {
        {folder.path / "new.pdf", ""},
        {regular, ""},
        // Links are never written through, whoever made them: the check and the write could
        // otherwise reach different files.
        {folder.path / "own-link.pdf", "symbolic link"},
        {folder.path / "dangling.pdf", "symbolic link"},
        {folder.path / "link-to-folder", "symbolic link"},
        {readOnly, "read-only"},
        {folder.path, "not a regular file"},
        {"/dev/null", "not a regular file"},
        {folder.path / "no-folder" / "new.pdf", ""},  // the writer says why it cannot
    };
    for (const auto& c : cases) {
        const std::string refusal = outputFileRefusal(c.path);
        if (*c.refusal == '\0')
            EXPECT_EQ(refusal, "") << c.path;
        else
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.path << ": " << refusal;
    }
}
