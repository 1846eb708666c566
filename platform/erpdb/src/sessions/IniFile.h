#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zorva::erpdb {

// The small "name=value" settings files of a database folder. Section headers and
// comment lines (";" or "#") are skipped; names are unique across the file.
class IniFile {
public:
    // Nothing when the file cannot be read.
    static std::optional<IniFile> read(const std::filesystem::path& file);

    std::string value(const std::string& name, const std::string& fallback = {}) const;
    void set(const std::string& name, const std::string& value);

    // Writes to a temporary file beside the target and renames it into place, so that a
    // reader never sees half a file. The file is readable and writable by its owner alone,
    // whatever the umask, from creation on (no window in which others could read it).
    void write(const std::filesystem::path& file, const std::string& section, const std::string& comment) const;

private:
    std::map<std::string, std::string> m_values;
    std::vector<std::string> m_order;  // names in order of first setting
};

}  // namespace zorva::erpdb
