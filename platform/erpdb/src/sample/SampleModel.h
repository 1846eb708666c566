#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorva::erpdb::sample {

// The rows of a generated company group, as they go into the ERP tables. Codes are whole
// numbers, dates are day numbers since 30/12/1899, weights in kilograms, prices in reais.
// An empty optional is a NULL column.

struct CompanyRow {
    std::int64_t code = 0;
    std::string corporateName, tradeName, cnpj, city, state;
    std::vector<std::uint8_t> logo;  // a .bmp file; empty for no logo
};

struct LineRow {
    std::int64_t id = 0;
    std::string description;
};

struct FamilyRow {
    std::int64_t code = 0;
    std::string name;
};

struct GroupRow {
    std::int64_t code = 0, family = 0;
    std::string name;
};

struct ProductRow {
    std::int64_t id = 0, code = 0;
    std::string description;
    std::optional<std::int64_t> line;
    std::optional<double> netWeight;        // PESO_LIQUIDO: kilograms of one unit
    std::optional<std::string> weightUnit;  // CODIGO_UNIDADE_PESO
    std::string unit;                       // CODIGO_UNIDADE_MEDIDA: "U" or "KG"
    std::optional<std::int64_t> group, family;
    // Not stored: what a piece or box really weighs, and the usual price of the unit
    // the product is priced in (per kilogram when pricedPerKg).
    double pieceWeight = 1.0;
    double basePrice = 10.0;
    bool pricedPerKg = true;
};

struct CustomerRow {
    std::int64_t code = 0;
    std::string corporateName;
    std::optional<std::string> tradeName;
    std::string city, state;
};

struct WarehouseRow {
    std::int64_t code = 0, company = 0;
    std::string description;
};

struct ChamberRow {
    std::int64_t id = 0, warehouse = 0;
    std::string description;
    std::optional<std::int64_t> notForSale;  // NAO_DISPONIVEL_VENDA
};

struct LoadListRow {
    std::int64_t id = 0;
    std::optional<std::int64_t> company;
    double created = 0;
    std::string plate;
};

struct OrderRow {
    std::int64_t id = 0;
    std::optional<std::int64_t> company;
    std::int64_t customer = 0;
    std::optional<std::int64_t> loadList;
    double issued = 0;
    std::optional<double> delivery, shipment;
    std::string status;  // "A" open, "F" invoiced, "P" pending, "C" cancelled
};

struct ItemRow {
    std::int64_t order = 0, seq = 0, product = 0;
    std::optional<double> quantity, weighed, dispatchedQuantity;
    bool dispatched = false;
    std::string unitType;                 // TIPO_UNIDADE_MEDIDA
    std::optional<double> averageWeight;  // PESO_MEDIO_ESTOQUE
    std::optional<double> unitPrice;
};

struct LabelRow {
    std::int64_t id = 0, product = 0;
    std::optional<std::int64_t> line;
    std::int64_t warehouse = 0;
    std::optional<std::int64_t> chamber;
    std::optional<double> quantity, weight;
    double produced = 0;
    std::string type;
    bool cancelled = false, dispatched = false;
};

struct PermissionRow {
    std::string user;
    std::int64_t company = 0;
};

struct AccountRow {
    std::string code, description;
};

struct AccountingRow {
    std::int64_t key = 0, company = 0;
    double date = 0;
    std::string kind, document;
    std::optional<std::string> debitAccount, creditAccount;
    std::optional<double> debit, credit;
    bool posted = false;
};

struct SampleModel {
    std::vector<CompanyRow> companies;
    std::vector<LineRow> lines;
    std::vector<FamilyRow> families;
    std::vector<GroupRow> groups;
    std::vector<ProductRow> products;
    std::vector<CustomerRow> customers;
    std::vector<WarehouseRow> warehouses;
    std::vector<ChamberRow> chambers;
    std::vector<LoadListRow> loadLists;
    std::vector<OrderRow> orders;
    std::vector<ItemRow> items;
    std::vector<LabelRow> labels;
    std::vector<PermissionRow> permissions;
    std::vector<AccountRow> accounts;
    std::vector<AccountingRow> accounting;
};

}  // namespace zorva::erpdb::sample
