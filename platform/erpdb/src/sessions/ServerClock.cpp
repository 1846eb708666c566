#include "ServerClock.h"

#include "IniFile.h"

#include "erpdb/Calendar.h"

#include <charconv>
#include <string>
#include <sys/stat.h>

namespace zorva::erpdb {
namespace {

constexpr const char* kFileName = "server.ini";
constexpr const char* kOffsetName = "clock_offset_seconds";

}  // namespace

ServerClock::ServerClock(std::filesystem::path folder) : m_file(std::move(folder) / kFileName) {}

std::int64_t ServerClock::offsetSeconds()
{
    // The file is replaced, never rewritten in place, so a new inode means a new offset.
    struct stat info {};
    if (::stat(m_file.c_str(), &info) != 0) {
        m_seenVersion.clear();
        m_offset = 0;
        return m_offset;
    }
    const std::string version = std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
                                std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
    if (version == m_seenVersion)
        return m_offset;
    m_seenVersion = version;
    m_offset = 0;
    if (const auto ini = IniFile::read(m_file)) {
        const std::string text = ini->value(kOffsetName, "0");
        std::int64_t value = 0;
        const auto [ptr, parseError] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (parseError == std::errc() && ptr == text.data() + text.size())
            m_offset = value;
    }
    return m_offset;
}

DateTime ServerClock::now()
{
    const DateTime local = localNow();
    // Whole seconds: go through the calendar form, which rounds to the second.
    return toDateTime(toCivil({local.days + static_cast<double>(offsetSeconds()) / 86400.0}));
}

void ServerClock::writeOffset(const std::filesystem::path& folder, std::int64_t seconds)
{
    IniFile ini;
    ini.set(kOffsetName, std::to_string(seconds));
    ini.write(folder / kFileName, "server", "How far the database server's clock runs ahead of this computer's.");
}

}  // namespace zorva::erpdb
