#include "core/SafeOutputFile.h"

#include <QIODevice>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace zorva::core {

namespace {

constexpr std::size_t kNameMax = 255;        // bytes in one name on the usual file systems
constexpr std::size_t kKeptNameBytes = 200;  // of the target's name in the temporary one
constexpr int kCreateAttempts = 100;
constexpr std::size_t kBufferBytes = 64 * 1024;

std::string systemReason(int error)
{
    return std::strerror(error);
}

// The temporary file's name: hidden, recognisably the target's, and short enough for any
// target name the folder accepts.
std::string temporaryName(const std::string& targetName)
{
    std::size_t kept = std::min(targetName.size(), kKeptNameBytes);
    while (kept > 0 && kept < targetName.size() && (static_cast<unsigned char>(targetName[kept]) & 0xC0) == 0x80)
        --kept;  // not inside a UTF-8 character
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = "." + targetName.substr(0, kept) + ".";
    for (int i = 0; i < 8; ++i)
        name += kLetters[pick(random)];
    return name + ".tmp";
}

// Why the entry `name` of `folder` may not be replaced, or empty. A missing entry may be.
std::string refusalOf(int folder, const std::string& name, struct stat* found = nullptr)
{
    struct stat entry {};
    if (::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::string() : "cannot check the file: " + systemReason(errno);
    if (found)
        *found = entry;
    if (S_ISLNK(entry.st_mode))
        return "the file is a symbolic link, which is neither followed nor replaced";
    if (!S_ISREG(entry.st_mode))
        return "exists and is not a regular file";
    // A file nobody may write is read-only also for a user (root) whom the system would let
    // write it anyway; otherwise the test an ordinary write would meet (effective ids, access
    // lists). The entry is no link, so following one cannot change the answer here.
    if ((entry.st_mode & 0222) == 0)
        return "the file is read-only";
    if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES || errno == EROFS ? "the file is read-only"
                                                 : "cannot check the file: " + systemReason(errno);
    return {};
}

class DescriptorDevice : public QIODevice {
public:
    explicit DescriptorDevice(SafeOutputFile& file) : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        try {
            m_file.write(data, static_cast<std::size_t>(size));
            return size;
        } catch (const OutputFileError& error) {
            setErrorString(QString::fromStdString(error.reason()));
            return -1;
        }
    }

private:
    SafeOutputFile& m_file;
};

}  // namespace

class SafeOutputFile::Impl {
public:
    std::filesystem::path target;
    std::string targetName;  // its last component
    std::string temporary;   // the temporary file's name in the folder
    int folder = -1;
    int file = -1;
    struct stat created {};
    std::string buffer;   // written, not yet handed to the system
    std::string failure;  // the first failed write
    bool committed = false;
    std::unique_ptr<DescriptorDevice> device;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    // Also when the constructor failed half-way.
    ~Impl()
    {
        device.reset();
        closeFile();
        if (!committed && !temporary.empty())
            ::unlinkat(folder, temporary.c_str(), 0);
        if (folder >= 0)
            ::close(folder);
    }

    [[noreturn]] void fail(const std::string& reason) const { throw OutputFileError(target.string(), reason); }

    void closeFile()
    {
        if (file >= 0)
            ::close(file);
        file = -1;
    }
    void flushBuffer();
    void finishCreatedFile();
    void putInPlace();
};

SafeOutputFile::SafeOutputFile(const std::filesystem::path& target) : m(std::make_unique<Impl>())
{
    m->target = target;
    m->targetName = target.filename().string();
    if (m->targetName.empty() || m->targetName == "." || m->targetName == "..")
        m->fail("no file name");
    if (m->targetName.size() > kNameMax)
        m->fail(systemReason(ENAMETOOLONG));
    const std::filesystem::path folderPath = target.has_parent_path() ? target.parent_path() : ".";
    // The folder is held open: every later step works inside this one folder, whatever
    // happens to its path meanwhile.
    m->folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m->folder < 0)
        m->fail(errno == ENOENT ? "the folder does not exist" : "cannot open the folder: " + systemReason(errno));
    if (const std::string refusal = refusalOf(m->folder, m->targetName); !refusal.empty())
        m->fail(refusal);
    for (int attempt = 0; attempt < kCreateAttempts && m->file < 0; ++attempt) {
        const std::string name = temporaryName(m->targetName);
        m->file = ::openat(m->folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m->file >= 0)
            m->temporary = name;  // ours from now on, removed unless committed
        else if (errno != EEXIST)
            m->fail("cannot create a file in the folder: " + systemReason(errno));
    }
    if (m->file < 0)
        m->fail("cannot create a file in the folder: " + systemReason(EEXIST));
    ::fstat(m->file, &m->created);
}

SafeOutputFile::~SafeOutputFile() = default;

const std::filesystem::path& SafeOutputFile::target() const
{
    return m->target;
}

std::filesystem::path SafeOutputFile::temporaryPath() const
{
    return (m->target.has_parent_path() ? m->target.parent_path() : ".") / m->temporary;
}

void SafeOutputFile::write(const char* data, std::size_t size)
{
    if (m->file < 0)
        m->fail("the file is already closed");
    if (!m->failure.empty())
        m->fail(m->failure);
    // Writers hand over a few bytes at a time; the system gets them in blocks.
    m->buffer.append(data, size);
    if (m->buffer.size() >= kBufferBytes)
        m->flushBuffer();
}

void SafeOutputFile::Impl::flushBuffer()
{
    const char* data = buffer.data();
    std::size_t left = buffer.size();
    while (left > 0) {
        const ssize_t written = ::write(file, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A short write without an error is a full disk the next call would report.
            failure = systemReason(written < 0 ? errno : ENOSPC);
            buffer.clear();
            fail(failure);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    buffer.clear();
}

QIODevice& SafeOutputFile::device()
{
    if (!m->device)
        m->device = std::make_unique<DescriptorDevice>(*this);
    return *m->device;
}

const std::string& SafeOutputFile::writeFailure() const
{
    return m->failure;
}

void SafeOutputFile::commit()
{
    if (m->committed)
        return;
    if (m->file < 0)
        m->fail("the file is already closed");
    if (!m->failure.empty())
        m->fail(m->failure);
    m->flushBuffer();
    m->finishCreatedFile();
    m->putInPlace();
    m->committed = true;
    // The rename is on disk once the folder is; a failure here leaves the new file in place.
    if (::fsync(m->folder) != 0 && errno != EINVAL)
        m->fail("cannot flush the folder: " + systemReason(errno));
}

// Checks that the temporary name still holds the file created (a library may have written
// it by name), gives it its mode, and flushes and closes it.
void SafeOutputFile::Impl::finishCreatedFile()
{
    struct stat named {};
    if (::fstatat(folder, temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != created.st_dev ||
        named.st_ino != created.st_ino)
        fail("the temporary file was replaced while it was written");
    struct stat old {};
    if (const std::string refusal = refusalOf(folder, targetName, &old); !refusal.empty())
        fail(refusal);
    if (old.st_ino != 0 && ::fchmod(file, old.st_mode & 07777) != 0)
        fail("cannot keep the file's permissions: " + systemReason(errno));
    if (::fsync(file) != 0)
        fail("cannot flush the file to disk: " + systemReason(errno));
    const int descriptor = file;
    file = -1;
    if (::close(descriptor) != 0)
        fail("cannot write the file: " + systemReason(errno));
}

// Renames the temporary file over the target. Where the file system can, the old entry is
// swapped out in one step and checked where nobody else can change it: a link or read-only
// file planted after the last check goes back unchanged, and the write is refused.
void SafeOutputFile::Impl::putInPlace()
{
    const char* from = temporary.c_str();
    const char* to = targetName.c_str();
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0)
        return;
    if (errno == EEXIST) {
        if (::renameat2(folder, from, folder, to, RENAME_EXCHANGE) == 0) {
            const std::string refusal = refusalOf(folder, temporary);
            if (refusal.empty()) {
                ::unlinkat(folder, from, 0);  // the old file, now under the temporary name
                return;
            }
            if (::renameat2(folder, from, folder, to, RENAME_EXCHANGE) != 0)
                temporary.clear();  // what is there now is the user's old entry: keep it
            fail(refusal);
        }
        if (errno != EINVAL && errno != ENOSYS)
            fail("cannot put the file in place: " + systemReason(errno));
    } else if (errno != EINVAL && errno != ENOSYS) {
        fail("cannot put the file in place: " + systemReason(errno));
    }
    // A file system without atomic exchange: check, then rename (which replaces a link
    // planted in between, never the file it leads to).
    if (const std::string refusal = refusalOf(folder, targetName); !refusal.empty())
        fail(refusal);
    if (::renameat(folder, from, folder, to) != 0)
        fail("cannot put the file in place: " + systemReason(errno));
}

std::string outputFileRefusal(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    const std::filesystem::path folderPath = path.has_parent_path() ? path.parent_path() : ".";
    const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)  // no entry to judge: the writer says why it cannot write there
        return {};
    std::string refusal = name.empty() ? std::string("no file name") : refusalOf(folder, name);
    ::close(folder);
    return refusal.empty() ? refusal : path.string() + ": " + refusal;
}

}  // namespace zorva::core
