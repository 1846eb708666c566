#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zorva::host {

// The raw rows of an ERP database folder that the forecast reads, straight from the
// schema files through SQLite, without the ERP session or its SQL translation. An empty
// optional is a NULL column; dates are day numbers (days since 30/12/1899).
struct SampleOrder {
    std::int64_t id = 0, customer = 0;
    std::optional<std::int64_t> company, loadList;
    std::optional<double> delivery, shipment;
    std::string status;
};

struct SampleItem {
    std::int64_t order = 0, product = 0;
    std::optional<double> quantity, weighed, dispatchedQuantity, averageWeight, unitPrice;
    bool dispatched = false;
    std::string unitType;
};

struct SampleProduct {
    std::int64_t id = 0, code = 0;
    std::string description;
    std::optional<std::int64_t> line;
    std::optional<double> netWeight;
    std::optional<std::string> weightUnit;
    std::string unit;
};

struct SampleLabel {
    std::int64_t product = 0, warehouse = 0;
    std::optional<std::int64_t> line, chamber;
    std::optional<double> quantity, weight;
    double produced = 0;
    std::string type;
    bool cancelled = false, dispatched = false;
};

class SampleRows {
public:
    // Throws std::runtime_error when a schema file cannot be read.
    static SampleRows read(const std::filesystem::path& folder);

    std::vector<SampleOrder> orders;
    std::vector<SampleItem> items;
    std::map<std::int64_t, SampleProduct> products;  // by SEQUENCIAL_PRODUTO
    std::vector<SampleLabel> labels;
    std::map<std::int64_t, std::int64_t> warehouseCompany;            // CODIGO_ALMOXARIFADO -> company
    std::map<std::int64_t, std::optional<double>> chamberNotForSale;  // ID_CAMARA -> flag
};

}  // namespace zorva::host
