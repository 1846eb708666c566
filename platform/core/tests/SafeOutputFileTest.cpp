// Output files: the target is the old file or the complete new one, whatever is planted at
// its name and whatever fails on the way.

#include "core/SafeOutputFile.h"

#include <testing/FileSizeLimit.h>
#include <testing/TempFolder.h>

#include <QIODevice>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using zorva::core::OutputFileError;
using zorva::core::SafeOutputFile;

namespace {

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

mode_t modeOf(const fs::path& file)
{
    struct stat st {};
    ::lstat(file.c_str(), &st);
    return st.st_mode & 07777;
}

// A scratch folder holding the target, and beside it a file of "another user" that links
// planted at the target lead to.
struct Scene {
    zorva::test::TempFolder root;
    fs::path folder = root.path() / "out";
    fs::path target = folder / "report.pdf";
    fs::path victim = root.path() / "victim.txt";
    fs::path missing = root.path() / "created-through-link.txt";

    Scene()
    {
        fs::create_directory(folder);
        writeText(victim, "victim");
    }
    // Names in the folder other than the target: temporary files left behind.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path() != target)
                names.push_back(entry.path().filename().string());
        return names;
    }
};

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

TEST(SafeOutputFile, TheTargetIsTheOldFileOrTheCompleteNewOne)
{
    using Step = std::function<void(Scene&)>;
    const Step nothing = [](Scene&) {};
    const Step oldFile = [](Scene& s) { writeText(s.target, "old"); };
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        Step before;             // before the file is opened
        Step whileWriting;       // after the content is written, before commit()
        const char* refusal;     // empty: written
        const char* oldContent;  // what the target holds after a refusal (null: no target)
        bool skip = false;
    } cases[] = {
        {"a new file is written", nothing, nothing, "", nullptr},
        {"an old file is replaced", oldFile, nothing, "", nullptr},
        {"a link to another file is refused", [](Scene& s) { fs::create_symlink(s.victim, s.target); }, nothing,
         "symbolic link", nullptr},
        {"a link planted while writing is refused", oldFile,
         [](Scene& s) {
             fs::remove(s.target);
             fs::create_symlink(s.victim, s.target);
         },
         "symbolic link", nullptr},
        {"a dangling link planted while writing is refused", nothing,
         [](Scene& s) { fs::create_symlink(s.missing, s.target); }, "symbolic link", nullptr},
        {"a read-only file is refused",
         [](Scene& s) {
             writeText(s.target, "old");
             fs::permissions(s.target, fs::perms::owner_read | fs::perms::group_read);
         },
         nothing, "read-only", "old"},
        {"a file made read-only while writing is refused", oldFile,
         [](Scene& s) { fs::permissions(s.target, fs::perms::owner_read); }, "read-only", "old"},
        {"a folder at the target is refused", [](Scene& s) { fs::create_directory(s.target); }, nothing,
         "not a regular file", nullptr},
        {"a folder planted while writing is refused", nothing, [](Scene& s) { fs::create_directory(s.target); },
         "not a regular file", nullptr},
        {"a missing folder is refused", [](Scene& s) { fs::remove(s.folder); }, nothing, "folder does not exist",
         nullptr},
        {"a folder the user may not write is refused",
         [](Scene& s) { fs::permissions(s.folder, fs::perms::owner_read | fs::perms::owner_exec); }, nothing,
         "cannot create a file", nullptr, root},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.skip)
            continue;  // root may write anywhere
        Scene scene;
        c.before(scene);
        const bool replacing = fs::is_regular_file(fs::symlink_status(scene.target));
        const mode_t oldMode = replacing ? modeOf(scene.target) : 0;
        try {
            SafeOutputFile file(scene.target);
            file.write("new content", 11);
            c.whileWriting(scene);
            file.commit();
            EXPECT_STREQ(c.refusal, "");
            EXPECT_EQ(contentOf(scene.target), "new content");
            EXPECT_EQ(modeOf(scene.target), replacing ? oldMode : newFileMode());
        } catch (const OutputFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
            EXPECT_NE(*c.refusal, '\0') << error.what();
            if (c.oldContent)
                EXPECT_EQ(contentOf(scene.target), c.oldContent);
        }
        if (fs::exists(scene.folder)) {
            fs::permissions(scene.folder, fs::perms::owner_all);
            EXPECT_EQ(scene.leftovers(), std::vector<std::string>());
        }
        EXPECT_EQ(contentOf(scene.victim), "victim");
        EXPECT_FALSE(fs::exists(fs::symlink_status(scene.missing)));
        if (fs::is_symlink(scene.target))
            EXPECT_EQ(fs::read_symlink(scene.target),
                      std::string(c.name).find("dangling") != std::string::npos ? scene.missing : scene.victim);
    }
}

TEST(SafeOutputFile, AFailedWriteKeepsTheOldFileAndFailsTheCommit)
{
    Scene scene;
    writeText(scene.target, "old");
    const std::string block(64 * 1024, 'x');
    {
        SafeOutputFile file(scene.target);
        {
            const zorva::test::FileSizeLimit fullDisk(100 * 1024);
            file.write(block.data(), block.size());
            EXPECT_THROW(file.write(block.data(), block.size()), OutputFileError);
            // A writer that ignores failed writes is caught at the end all the same.
            EXPECT_EQ(file.device().write(block.data(), static_cast<qint64>(block.size())), -1);
        }
        try {
            file.commit();
            ADD_FAILURE() << "committed";
        } catch (const OutputFileError& error) {
            EXPECT_EQ(error.reason(), std::strerror(EFBIG));
        }
    }
    EXPECT_EQ(contentOf(scene.target), "old");
    EXPECT_EQ(scene.leftovers(), std::vector<std::string>());
}

TEST(SafeOutputFile, AnAbandonedFileLeavesNothingBehind)
{
    Scene scene;
    writeText(scene.target, "old");
    {
        SafeOutputFile file(scene.target);
        file.write("partial", 7);
    }
    EXPECT_EQ(contentOf(scene.target), "old");
    EXPECT_EQ(scene.leftovers(), std::vector<std::string>());
}

TEST(SafeOutputFile, AnyNameTheFolderTakesHasATemporaryName)
{
    Scene scene;
    std::string accented(199, 'a');  // the temporary name keeps 200 bytes: not half a "ç"
    for (int i = 0; i < 25; ++i)
        accented += "\xc3\xa7";
    for (const std::string& name : {std::string(255, 'a'), accented}) {
        SCOPED_TRACE(name.size());
        const fs::path target = scene.folder / name;
        SafeOutputFile file(target);
        const std::string temporary = file.temporaryPath().filename().string();
        EXPECT_LE(temporary.size(), 255u);
        EXPECT_FALSE(QString::fromStdString(temporary).contains(QChar::ReplacementCharacter)) << temporary;
        file.write("x", 1);
        file.commit();
        EXPECT_EQ(contentOf(target), "x");
    }
}

TEST(SafeOutputFile, AFileWrittenByNameIsPutInPlace)
{
    // As a library that opens the temporary file itself does.
    Scene scene;
    SafeOutputFile file(scene.target);
    writeText(file.temporaryPath(), "by name");
    file.commit();
    EXPECT_EQ(contentOf(scene.target), "by name");
}

TEST(SafeOutputFile, ATemporaryFileSwappedForALinkIsRefused)
{
    Scene scene;
    SafeOutputFile file(scene.target);
    fs::remove(file.temporaryPath());
    fs::create_symlink(scene.victim, file.temporaryPath());
    EXPECT_THROW(file.commit(), OutputFileError);
    EXPECT_FALSE(fs::exists(fs::symlink_status(scene.target)));
    EXPECT_EQ(contentOf(scene.victim), "victim");
}

TEST(SafeOutputFile, ARefusedFileHoldsNoDescriptor)
{
    Scene scene;
    fs::create_symlink(scene.victim, scene.target);
    const auto openDescriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto before = openDescriptors();
    for (int i = 0; i < 50; ++i)
        EXPECT_THROW(SafeOutputFile{scene.target}, OutputFileError);
    EXPECT_EQ(openDescriptors(), before);
}
