#pragma once

#include "SampleRows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorva::host {

// What the forecast window was asked for.
struct ForecastFilter {
    double company = 0;         // 0: every company
    double from = 0, to = 0;    // day numbers, both days included
    double line = 0;            // product line; 0: every line
    bool shipmentDate = false;  // the period applies to the shipment date, else to the delivery date
    bool invoiced = false;      // invoiced orders ("F") count besides open ones ("A")
    double today = 0;           // the database's day number, for the age of stock labels
};

struct PiecesAndWeight {
    double pieces = 0;
    double weight = 0;
};

struct ProductFigures {
    std::int64_t code = 0;
    std::string description;
    PiecesAndWeight ordered;      // pieces unrounded
    std::int64_t valueCents = 0;  // exact: each item rounded to the cent, half away from zero
    double unitValue = 0;         // value per kilogram; the mean price when there is no weight
    PiecesAndWeight stock;
};

// The forecast's figures computed item by item in plain C++ from the raw rows, following
// the rules the ERP's users know: which orders and items count, what an item weighs, how
// many pieces it has, what it is worth, and what stock labels count.
class ForecastFigures {
public:
    // Throws std::domain_error where the database would divide by zero.
    ForecastFigures(const SampleRows& rows, const ForecastFilter& filter);

    // The product summary: products with items in the period, by product code.
    const std::vector<ProductFigures>& products() const { return m_products; }
    // The analytic report's group footers, in printing order.
    const std::vector<PiecesAndWeight>& shipmentDateFooters() const { return m_dateFooters; }
    const std::vector<double>& loadListFooters() const { return m_loadListFooters; }
    const std::vector<PiecesAndWeight>& orderFooters() const { return m_orderFooters; }

    static std::optional<double> itemWeight(const SampleItem& item, const SampleProduct& product);
    static double itemPieces(const SampleItem& item, const SampleProduct& product);
    // In cents, from the exact decimal product of quantity, weight and price.
    static std::int64_t itemValueCents(const SampleItem& item, const SampleProduct& product);

private:
    void addProducts(const SampleRows& rows, const std::vector<const SampleItem*>& items);
    void addStock(const SampleRows& rows, const ForecastFilter& filter);
    void addFooters(const SampleRows& rows, const std::vector<const SampleItem*>& items);

    std::vector<ProductFigures> m_products;
    std::vector<PiecesAndWeight> m_dateFooters;
    std::vector<double> m_loadListFooters;
    std::vector<PiecesAndWeight> m_orderFooters;
};

}  // namespace zorva::host
