#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

class QIODevice;

namespace zorva::core {

// A file the program could not write: what() names the file and the reason, reason() is the
// reason alone (for a caller that names the file its own way).
class OutputFileError : public std::runtime_error {
public:
    OutputFileError(const std::string& fileName, const std::string& reason)
        : std::runtime_error(fileName + ": " + reason), m_reason(reason)
    {}
    const std::string& reason() const { return m_reason; }

private:
    std::string m_reason;
};

// Writes every output file of the programs one way, so that the file named is either the old
// one, untouched, or the complete new one:
// - the content goes to a new temporary file in the target's folder (created exclusively, as
//   a normal file: 0666 less the umask), which commit() flushes to disk and renames over the
//   target, then flushes the folder;
// - the target may be missing or a regular file the user may write. A symbolic link at the
//   target is refused, whoever made it and wherever it leads: the link itself is never
//   followed nor replaced. A read-only file is refused (one the user may not write, and one
//   nobody may write, also for root), since the rename would otherwise get around its mode.
//   Folders, devices and pipes are refused.
//   The target is checked when the file is created and again at the moment of the rename
//   (the old entry is swapped out atomically, checked, and swapped back if it is refused);
// - a replaced file's permission bits are kept;
// - any failure (the disk full, a short write, a failed flush, a refused target) throws
//   OutputFileError, leaves the target as it was and removes the temporary file, as does
//   destroying the object without commit().
class SafeOutputFile {
public:
    // Creates the temporary file; throws OutputFileError when the target is refused or the
    // folder is missing or cannot take a new file.
    explicit SafeOutputFile(const std::filesystem::path& target);
    ~SafeOutputFile();
    SafeOutputFile(const SafeOutputFile&) = delete;
    SafeOutputFile& operator=(const SafeOutputFile&) = delete;

    const std::filesystem::path& target() const;
    // The temporary file, for a library that writes a file by name; commit() checks that the
    // name still holds the file created here.
    std::filesystem::path temporaryPath() const;

    // Appends to the temporary file (through a buffer of 64 KiB, so a failure may show at a
    // later write or at commit()); throws OutputFileError on failure, and commit() throws it
    // again.
    void write(const char* data, std::size_t size);
    // An unbuffered write-only device over write(), for writers that take a QIODevice. A
    // failed write returns -1 there (some writers ignore that) and makes commit() fail.
    QIODevice& device();
    // Why the first failed write failed; empty while none did.
    const std::string& writeFailure() const;

    // Puts the complete file in place of the target; throws OutputFileError on failure.
    void commit();

private:
    class Impl;
    std::unique_ptr<Impl> m;
};

// The refusal SafeOutputFile would give for the entry at `path` now (empty when it may be
// replaced, or when its folder cannot be opened, which the writer reports itself): for an
// early message, before a long run whose output could not be kept. SafeOutputFile checks
// again when it creates the file and when it puts it in place.
std::string outputFileRefusal(const std::filesystem::path& path);

}  // namespace zorva::core
