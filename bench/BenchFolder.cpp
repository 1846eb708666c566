#include "BenchFolder.h"

#include <erpdb/SampleData.h>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <unistd.h>

const BenchFolder& BenchFolder::forOrders(int orders)
{
    static std::map<int, std::unique_ptr<BenchFolder>> folders;
    auto& folder = folders[orders];
    if (!folder)
        folder.reset(new BenchFolder(orders));
    return *folder;
}

BenchFolder::BenchFolder(int orders)
{
    m_path = std::filesystem::temp_directory_path() /
             ("zorva-bench-" + std::to_string(getpid()) + "-" + std::to_string(orders));
    std::filesystem::remove_all(m_path);
    m_settings = zorva::erpdb::Installation::create(m_path);
    zorva::erpdb::SampleOptions options;
    options.seed = 7;
    options.orders = orders;
    const auto summary = zorva::erpdb::generateSampleData(m_path, options);
    m_items = summary.orderItems;
    m_firstDay = summary.firstDay;
    m_lastDay = summary.lastDay;
}

BenchFolder::~BenchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

sqlite3* BenchFolder::openRaw() const
{
    sqlite3* db = nullptr;
    sqlite3_open_v2((m_path / "system.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (const char* schema : {"zorva", "zorva_fis", "zorva_ven", "zorva_mat"}) {
        const std::string sql =
            "ATTACH DATABASE '" + (m_path / (std::string(schema) + ".db")).string() + "' AS " + schema;
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    return db;
}
