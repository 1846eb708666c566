#pragma once

#include <erpdb/Installation.h>

#include <filesystem>
#include <map>

struct sqlite3;

// Sample ERP databases for the benchmarks, generated once per scale (number of orders) in
// a temporary folder that is removed when the program ends.
class BenchFolder {
public:
    static const BenchFolder& forOrders(int orders);
    ~BenchFolder();

    const std::filesystem::path& path() const { return m_path; }
    const zorva::erpdb::InstallationSettings& settings() const { return m_settings; }
    int orderItems() const { return m_items; }
    double firstDay() const { return m_firstDay; }
    double lastDay() const { return m_lastDay; }

    // The sample's schema files on SQLite's own C API, read-only, each attached under its
    // schema name: the raw baseline of the benchmarks. The caller closes it.
    sqlite3* openRaw() const;

private:
    explicit BenchFolder(int orders);

    std::filesystem::path m_path;
    zorva::erpdb::InstallationSettings m_settings;
    int m_items = 0;
    double m_firstDay = 0, m_lastDay = 0;
};
