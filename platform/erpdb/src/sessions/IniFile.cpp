/*
 * Reads and writes the small name=value settings files. read keeps the first value of each name,
 * set records each name in the order it was first set, and write emits the names in that order
 * under one section header. Writing goes to a temporary file that is created exclusively with mode
 * 0600, then filled, synced and renamed over the target. Any failure on that path removes the
 * temporary file and throws OracleError 1119.
 */
#include "IniFile.h"

#include "erpdb/OracleError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zorva::erpdb {
namespace {

// Strips spaces, tabs and line ends at both ends: "  a = b \r" gives "a = b", and a blank line
// gives an empty string.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

[[noreturn]] void writeFailed(const std::filesystem::path& file)
{
    // Reads errno, so callers restore it after close or remove, because those calls may change it.
    throw OracleError(1119, "error in creating database file '" + file.string() + "': " + std::strerror(errno));
}

}  // namespace

std::optional<IniFile> IniFile::read(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    IniFile ini;
    std::string line;
    while (std::getline(in, line)) {
        line = trimmed(line);
        // Section headers are skipped without scoping the names, so all sections merge into one
        // set of names.
        if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[')
            continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = trimmed(line.substr(0, equals));
        if (!ini.m_values.count(name))  // the first line with a name wins
            ini.set(name, trimmed(line.substr(equals + 1)));
    }
    return ini;
}

std::string IniFile::value(const std::string& name, const std::string& fallback) const
{
    const auto it = m_values.find(name);
    return it == m_values.end() ? fallback : it->second;
}

void IniFile::set(const std::string& name, const std::string& value)
{
    // Only a new name enters m_order; setting the same name again replaces its value and keeps its
    // place.
    if (!m_values.count(name))
        m_order.push_back(name);
    m_values[name] = value;
}

void IniFile::write(const std::filesystem::path& file, const std::string& section, const std::string& comment) const
{
    std::string text;
    if (!comment.empty())
        text += "; " + comment + "\n";
    text += "[" + section + "]\n";
    for (const auto& name : m_order)
        text += name + "=" + m_values.at(name) + "\n";

    std::filesystem::path temporary = file;
    temporary += ".tmp";
    std::error_code ec;
    std::filesystem::remove(temporary, ec);  // left over from an interrupted write
    // Readable by the owner alone whatever the umask: the mode given to open() is only an upper bound.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // O_EXCL makes open fail on any existing path, a link included, so nothing already at the
    // temporary name is followed or reused; this is why the leftover is removed first.
    if (fd < 0)
        writeFailed(file);
    // fchmod is not narrowed by the umask, so the file is exactly 0600 before any byte is written.
    // On failure, errno is saved across close and remove for the message.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        const int error = errno;
        ::close(fd);
        std::filesystem::remove(temporary, ec);
        errno = error;
        writeFailed(file);
    }
    const char* data = text.data();
    std::size_t left = text.size();
    // write may take fewer bytes than asked. The loop advances by what was written and retries
    // when a signal interrupts the call.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = errno;
            ::close(fd);
            std::filesystem::remove(temporary, ec);
            errno = error;
            writeFailed(file);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The contents are synced before the new file takes the target's name. A failed fsync or close
    // abandons the write and keeps the old file.
    const bool synced = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !synced) {
        const int error = errno;
        std::filesystem::remove(temporary, ec);
        errno = error;
        writeFailed(file);
    }
    // rename replaces the target in one step, so a reader sees either the old file or the new one.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        const std::string reason = ec.message();
        std::filesystem::remove(temporary, ec);
        throw OracleError(1119, "error in creating database file '" + file.string() + "': " + reason);
    }
}

}  // namespace zorva::erpdb
