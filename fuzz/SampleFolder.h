#pragma once

// The small sample database the SQL targets run their inputs on, and how they tell that an
// input wrote to it.

#include "erpdb/Calendar.h"
#include "erpdb/Installation.h"
#include "erpdb/SampleData.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace zorva::fuzz {

// A new temporary folder `root` holding the sample in root/"sample", made once per process.
struct SampleFolder {
    std::filesystem::path root;
    erpdb::InstallationSettings settings;
};

inline SampleFolder makeSampleFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zorva-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    SampleFolder folder{pattern, erpdb::Installation::create(std::filesystem::path(pattern) / "sample")};
    erpdb::SampleOptions options;
    options.orders = 12;
    options.referenceDay = erpdb::toDateTime({2024, 3, 15, 0, 0, 0});
    erpdb::generateSampleData(folder.root / "sample", options);
    return folder;
}

// Each file's size and time of last change: enough to see that a statement wrote. SQLite's
// shared-memory index ("-shm") changes on reads too and holds no data.
using FolderState = std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;

inline FolderState stateOf(const std::filesystem::path& folder)
{
    FolderState state;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with("-shm"))
            state[name] = {entry.file_size(), entry.last_write_time()};
    }
    return state;
}

}  // namespace zorva::fuzz
