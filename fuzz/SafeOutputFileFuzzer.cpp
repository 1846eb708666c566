// The safe output file against whatever is planted at its target. Each input byte is one
// step in a scratch folder: plant a link, a dangling link, a file, a read-only file or a
// folder at the target, remove it, open the output, write to it, commit it, abandon it (a
// file's content and a write's length take the next byte). Fails when a file outside the
// scratch folder changes or appears (a link was followed), when a refused or failed commit
// changed the target, when a commit succeeded over something it must refuse, or when a
// temporary file is left behind.

#include <core/SafeOutputFile.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct Places {
    fs::path scratch;
    fs::path outside;
    fs::path target;
    fs::path victim;
    fs::path missing;  // where the dangling link leads
};

const Places& places()
{
    static const Places p = [] {
        std::string pattern = (fs::temp_directory_path() / "zorva-fuzz-output-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        Places made;
        made.scratch = fs::path(pattern) / "scratch";
        made.outside = fs::path(pattern) / "outside";
        made.target = made.scratch / "report.pdf";
        made.victim = made.outside / "victim.txt";
        made.missing = made.outside / "created-through-a-link";
        fs::create_directories(made.scratch);
        fs::create_directories(made.outside);
        return made;
    }();
    return p;
}

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "safe output fault: %s\n", what);
    std::abort();
}

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What is at the target: its kind, mode, content or where a link leads.
struct Entry {
    fs::file_type type = fs::file_type::not_found;
    unsigned mode = 0;
    std::string content;

    static Entry at(const fs::path& path)
    {
        Entry entry;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return entry;
        entry.mode = info.st_mode & 07777;
        entry.type = fs::symlink_status(path).type();
        if (entry.type == fs::file_type::symlink)
            entry.content = fs::read_symlink(path).string();
        else if (entry.type == fs::file_type::regular)
            entry.content = contentOf(path);
        return entry;
    }
    bool operator==(const Entry&) const = default;
    // Whether a commit may replace it.
    bool replaceable() const
    {
        return type == fs::file_type::not_found || (type == fs::file_type::regular && (mode & 0222) != 0);
    }
};

void reset(const Places& p)
{
    std::error_code ec;
    fs::permissions(p.target, fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
    fs::remove_all(p.scratch, ec);
    fs::remove_all(p.outside, ec);
    fs::create_directories(p.scratch);
    fs::create_directories(p.outside);
    std::ofstream(p.victim, std::ios::binary) << "victim";
    fs::permissions(p.victim, fs::perms::owner_read | fs::perms::owner_write);
}

void checkOutside(const Places& p)
{
    if (contentOf(p.victim) != "victim" || Entry::at(p.victim).mode != 0600)
        fault("the file outside the scratch folder changed");
    if (fs::exists(fs::symlink_status(p.missing)))
        fault("a dangling link was followed");
}

void checkNoLeftovers(const Places& p)
{
    for (const auto& entry : fs::directory_iterator(p.scratch))
        if (entry.path() != p.target)
            fault("a temporary file was left behind");
}

void plant(const Places& p, std::uint8_t kind, std::uint8_t arg)
{
    std::error_code ec;
    fs::permissions(p.target, fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
    fs::remove_all(p.target, ec);
    switch (kind) {
    case 0:
        fs::create_symlink(p.victim, p.target);
        break;
    case 1:
        fs::create_symlink(p.missing, p.target);
        break;
    case 2:
    case 3:
        std::ofstream(p.target, std::ios::binary) << "old " << int(arg);
        if (kind == 3)
            fs::permissions(p.target, fs::perms::owner_read);
        break;
    case 4:
        fs::create_directory(p.target);
        break;
    default:
        break;  // removed
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Places& p = places();
    reset(p);
    std::optional<zorva::core::SafeOutputFile> output;
    std::string written;
    for (std::size_t i = 0; i < size && i < 64; ++i) {
        const std::uint8_t step = data[i] % 10;
        // A file's content and a write's length take the next byte.
        const bool takesArgument = step == 2 || step == 3 || step == 7;
        const std::uint8_t arg = takesArgument && i + 1 < size ? data[++i] : 0;
        if (step < 6) {
            plant(p, step, arg);
        } else if (step == 6 && !output) {
            try {
                output.emplace(p.target);
                written.clear();
            } catch (const zorva::core::OutputFileError&) {
            }
        } else if (step == 7 && output) {
            const std::string bytes(static_cast<std::size_t>(arg) * 37, static_cast<char>('a' + i % 26));
            output->write(bytes.data(), bytes.size());
            written += bytes;
        } else if (step == 8 && output) {
            const Entry before = Entry::at(p.target);
            try {
                output->commit();
                if (!before.replaceable())
                    fault("a commit replaced what it must refuse");
                const Entry after = Entry::at(p.target);
                if (after.type != fs::file_type::regular || after.content != written)
                    fault("a successful commit left another content");
            } catch (const zorva::core::OutputFileError&) {
                if (!(Entry::at(p.target) == before))
                    fault("a refused commit changed the target");
            }
            output.reset();
            checkNoLeftovers(p);
        } else if (step == 9 && output) {
            const Entry before = Entry::at(p.target);
            output.reset();
            if (!(Entry::at(p.target) == before))
                fault("an abandoned output changed the target");
            checkNoLeftovers(p);
        }
        checkOutside(p);
    }
    output.reset();
    checkNoLeftovers(p);
    return 0;
}
