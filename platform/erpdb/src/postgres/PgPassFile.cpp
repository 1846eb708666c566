/*
 * Reads and writes libpq's password file. The file's path comes from PGPASSFILE or HOME, and the
 * host, port and database come from parsing the connection URL with libpq. Lines are split and
 * escaped by the file's own colon and backslash rules. storedPassword returns the password of the
 * first matching line. storePassword drops any line for the same server and user, appends the new
 * line, and replaces the file through a private temporary file.
 */
#include "PgConnection.h"
#include "PgInstallation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace zorva::erpdb::pg {
namespace {

std::filesystem::path passFile()
{
    // An empty PGPASSFILE counts as unset; if HOME is also unset, the file is looked for in the
    // current folder.
    if (const char* file = std::getenv("PGPASSFILE"); file && *file)
        return file;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".pgpass";
}

// The server's host, port and database as the password file names them; "*" for what
// the URL leaves to libpq's defaults.
std::vector<std::string> serverFields(const std::string& url)
{
    char* error = nullptr;
    // A URL libpq cannot parse yields no options plus an error text, which is freed here, so every
    // field stays "*".
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(url.c_str(), &error),
                                                                         PQconninfoFree);
    if (error)
        PQfreemem(error);
    std::vector<std::string> fields = {"*", "*", "*"};
    // The option array ends at an entry with no keyword, and unset or empty values keep "*". For
    // example, host=h port=5433 dbname=erp gives h, 5433 and erp.
    for (const PQconninfoOption* option = options.get(); option && option->keyword; ++option) {
        if (!option->val || !*option->val)
            continue;
        const std::string key = option->keyword;
        const int at = key == "host" ? 0 : key == "port" ? 1 : key == "dbname" ? 2 : -1;
        if (at >= 0)
            fields[static_cast<std::size_t>(at)] = option->val;
    }
    // libpq matches a connection through the default socket folder to "localhost", through
    // another socket folder to the folder's path.
    if (fields[0] == "/var/run/postgresql" || fields[0] == "/run/postgresql")
        fields[0] = "localhost";
    return fields;
}

std::string escaped(const std::string& field)
{
    std::string out;
    for (const char c : field) {
        // The file's separator and escape character each get a backslash in front, so a:b becomes
        // a\:b.
        if (c == ':' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

std::vector<std::string> splitLine(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A backslash makes the next character literal; a lone backslash at the end of the line is
        // kept as it is.
        if (line[i] == '\\' && i + 1 < line.size())
            fields.back() += line[++i];
        else if (line[i] == ':' && fields.size() < 5)
            fields.emplace_back();
        else
            fields.back() += line[i];
    }
    return fields;
}

}  // namespace

std::optional<std::string> storedPassword(const std::string& url, const std::string& user)
{
    std::ifstream in(passFile());
    const std::vector<std::string> server = serverFields(url);
    const std::vector<std::string> wanted = {server[0], server[1], server[2], user};
    for (std::string line; std::getline(in, line);) {
        // A missing file leaves the stream failed, so the loop never runs and the result is
        // nullopt.
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string> fields = splitLine(line);
        if (fields.size() != 5)
            continue;
        bool matches = true;
        for (std::size_t i = 0; i < 4; ++i)
            matches = matches && (fields[i] == "*" || wanted[i] == "*" || fields[i] == wanted[i]);
        if (matches)
            return fields[4];
    }
    return std::nullopt;
}

void storePassword(const std::string& url, const std::string& user, const std::string& password)
{
    const std::filesystem::path file = passFile();
    const std::vector<std::string> server = serverFields(url);
    const std::vector<std::string> key = {server[0], server[1], server[2], user};
    // A line for the same server and user is replaced: libpq takes the first that matches.
    std::string kept;
    {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            // Comments and short lines are padded to five fields and kept unless their first four
            // fields equal the key exactly. Here "*" is compared as text, not as a wildcard.
            std::vector<std::string> fields = splitLine(line);
            fields.resize(5);
            if (!std::equal(key.begin(), key.end(), fields.begin()))
                kept += line + "\n";
        }
    }
    kept += escaped(server[0]) + ":" + escaped(server[1]) + ":" + escaped(server[2]) + ":" + escaped(user) + ":" +
            escaped(password) + "\n";
    // libpq ignores a password file others may read, so it is written private, then renamed
    // over the old one.
    const std::filesystem::path temporary = file.string() + ".zorva-new";
    // The file gets owner read and write only. O_NOFOLLOW refuses a symbolic link at the temporary
    // path, and O_TRUNC overwrites anything left from an earlier attempt.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    bool written = false;
    if (fd >= 0) {
        // A single write must take the whole text, so a short write counts as failure. fsync comes
        // before the rename, so the file that takes the old one's name already holds its lines.
        written = ::write(fd, kept.data(), kept.size()) == static_cast<ssize_t>(kept.size());
        written = ::fsync(fd) == 0 && written;
        written = ::close(fd) == 0 && written;
    }
    // rename replaces the old file in one step. On any failure the temporary file is removed and
    // the old file is left untouched.
    if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        throw OracleError(1501, "CREATE DATABASE failed: cannot write the password file " + file.string());
    }
}

}  // namespace zorva::erpdb::pg
