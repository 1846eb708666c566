#pragma once

#include "erpdb/Value.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace zorva::erpdb {

// The database server's clock: the local clock shifted by the offset kept in the folder's
// "server.ini" (in seconds; negative when the server is behind). The file is read again
// whenever it changes, so a running session follows a new offset.
class ServerClock {
public:
    explicit ServerClock(std::filesystem::path folder);

    DateTime now();  // whole seconds
    std::int64_t offsetSeconds();

    static void writeOffset(const std::filesystem::path& folder, std::int64_t seconds);

private:
    std::filesystem::path m_file;
    std::string m_seenVersion;  // the file's inode, size and change time when last read
    std::int64_t m_offset = 0;
};

}  // namespace zorva::erpdb
