/*
 * Builds the sample stock labels. For each label the scale asks for, it draws a product and a
 * warehouse, usually a chamber of that warehouse, a piece count, a weight, a production time and a
 * label type, and then appends the row to the model. The first eight labels are then overwritten
 * with fixed values, so each case the forecast must handle is present whatever the seed. All draws
 * come from the one generator seeded in the constructor, so the same seed, scale and reference day
 * give the same labels.
 */
#include "sample/StockBuilder.h"

#include <algorithm>
#include <cmath>

namespace zorva::erpdb::sample {
namespace {

double round3(double v)
{
    // Rounds to three decimals: 2.34567 becomes 2345.67, rounds to 2346, then 2.346.
    return std::round(v * 1000.0) / 1000.0;
}

// Label i gets id kFirstLabel + i, so the ids are consecutive from this value in generation order.
constexpr std::int64_t kFirstLabel = 1000001;

}  // namespace

// Only the whole day of the reference counts: 45123.7 gives m_today 45123, and every production
// date below is built from it.
StockBuilder::StockBuilder(std::uint64_t seed, const SampleScale& scale, double referenceDay)
    : m_random(seed ^ 0x73746f636b53424cULL),
      m_scale(scale),
      m_today(static_cast<std::int64_t>(std::floor(referenceDay)))
{}

void StockBuilder::build(SampleModel& model)
{
    // With no product or no warehouse to draw from, no label is made at all.
    if (model.products.empty() || model.warehouses.empty())
        return;
    for (int i = 0; i < m_scale.labels; ++i) {
        const ProductRow& p = model.products[m_random.index(model.products.size())];
        const WarehouseRow& w = model.warehouses[m_random.index(model.warehouses.size())];
        LabelRow label;
        label.id = kFirstLabel + i;
        label.product = p.id;
        label.line = p.line;
        label.warehouse = w.code;
        // About 8% of labels get no chamber, and so does any label whose warehouse has no chambers
        // in the model.
        if (!m_random.chance(0.08)) {
            std::vector<std::int64_t> chambers;
            for (const ChamberRow& c : model.chambers)
                if (c.warehouse == w.code)
                    chambers.push_back(c.id);
            if (!chambers.empty())
                label.chamber = chambers[m_random.index(chambers.size())];
        }
        // The piece count is drawn according to the product's unit code "U"; it is whole but kept
        // as a double because it is both the quantity and a factor of the weight.
        const double pieces = static_cast<double>(p.unit == "U" ? m_random.between(1, 60) : m_random.between(1, 40));
        label.quantity = pieces;
        // About 3% of labels carry no weight; the others weigh pieces times the product's piece
        // weight, varied by up to 5% either way.
        if (!m_random.chance(0.03))
            label.weight = round3(pieces * p.pieceWeight * m_random.real(0.95, 1.05));
        // About 2% are produced one to three days after the reference day; the rest up to 120 days
        // before it.
        const std::int64_t day =
            m_random.chance(0.02) ? m_today + m_random.between(1, 3) : m_today - m_random.between(0, 120);
        // The time of day is a whole minute: a draw of 720 adds 720 / 1440 = 0.5, which is noon.
        label.produced = static_cast<double>(day) + static_cast<double>(m_random.between(0, 1439)) / 1440.0;
        const std::int64_t typeDraw = m_random.between(1, 100);
        // Draws 1..88 give E, 89..93 S, 94..97 P and 98..100 D: shares of 88%, 5%, 4% and 3%.
        label.type = typeDraw <= 88 ? "E" : typeDraw <= 93 ? "S" : typeDraw <= 97 ? "P" : "D";
        label.cancelled = m_random.chance(0.03);
        label.dispatched = m_random.chance(0.08);
        model.labels.push_back(std::move(label));
    }

    // The first labels show each case whatever the seed: ordinary stock first, then one
    // variation each.
    const auto notForSale = std::find_if(model.chambers.begin(), model.chambers.end(),
                                         [](const ChamberRow& c) { return c.notForSale.value_or(0) == 1; });
    const std::size_t cases = 8;
    // Only as many labels as exist are rewritten. Each one first gets the ordinary values (first
    // chamber and its warehouse, ten days old, type E, live), and then only the one field of its
    // case is changed.
    for (std::size_t k = 0; k < std::min(cases, model.labels.size()); ++k) {
        LabelRow& label = model.labels[k];
        const ChamberRow& plain = model.chambers.front();
        label.warehouse = plain.warehouse;
        label.chamber = plain.id;
        label.produced = static_cast<double>(m_today - 10);
        label.type = "E";
        label.cancelled = false;
        label.dispatched = false;
        switch (k) {
        case 1:
            label.chamber.reset();
            break;
        case 2:
            label.cancelled = true;
            break;
        case 3:
            label.dispatched = true;
            break;
        case 4:
            label.produced = static_cast<double>(m_today + 2) + 0.25;
            break;
        case 5:
            label.type = "S";
            break;
        case 6:
            // When no chamber is marked not for sale, case 6 stays an ordinary label.
            if (notForSale != model.chambers.end()) {
                label.warehouse = notForSale->warehouse;
                label.chamber = notForSale->id;
            }
            break;
        case 7:
            label.produced = static_cast<double>(m_today) + 0.5;
            break;  // produced today
        default:
            break;
        }
    }
}

}  // namespace zorva::erpdb::sample
