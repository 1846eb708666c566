#pragma once

#include "erpdb/Value.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace zorva::erpdb {

struct SampleOptions {
    std::uint64_t seed = 1;
    int orders = 400;  // number of sales orders to generate (1 to 8 items each)
    // The day the orders are centred on: issued over the 80 days up to it, delivered from
    // then to about four weeks after it. Nothing: today on the local clock. Only the day
    // counts, not the time.
    std::optional<DateTime> referenceDay;
};

struct SampleSummary {
    int companies = 0, productLines = 0, products = 0, customers = 0;
    int orders = 0, orderItems = 0, loadLists = 0, stockLabels = 0, users = 0;
    double firstDay = 0, lastDay = 0;           // range of delivery dates, as day numbers
    std::map<std::string, int> ordersByStatus;  // "A" open, "F" invoiced, "P" pending, "C" cancelled
    friend bool operator==(const SampleSummary&, const SampleSummary&) = default;
};

// Fills a freshly created ERP database with a believable meat-processing company group,
// gives the installation's operator every company and adds a user VENDEDOR (random
// password, not kept) who may work with the first two only. The same seed, scale and
// reference day give the same data. Throws OracleError ORA-12154 when the folder holds
// no ERP database, std::runtime_error when it already holds companies or orders.
SampleSummary generateSampleData(const std::filesystem::path& folder, const SampleOptions& options);
// Counts what a folder holds. Throws OracleError ORA-12154 when it holds no ERP database.
SampleSummary summarize(const std::filesystem::path& folder);

}  // namespace zorva::erpdb
