/*
 * Recomputes the forecast's figures from the raw sample rows, without the database, so the tests
 * can compare them with the printed report. The constructor keeps orders by status, period and
 * company, then keeps items of those orders whose product passes the line filter. It then builds
 * the product figures, adds label stock onto those products and builds the group footers. addStock
 * must follow addProducts, because it only finds products already in m_products. Item values are
 * computed in exact integer thousandths and only then rounded to cents.
 */
#include "ForecastFigures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace zorva::host {

namespace {

// Quantities, weights and prices are kept with at most three decimals. As whole
// thousandths they multiply exactly, as the database's decimal numbers do; a product of
// three factors is in units of 10^-9.
using Exact = __int128;
// Scale of a product of three thousandths factors (1000^3), so dividing by kNano / 100 = 10^7
// gives cents.
constexpr Exact kNano = 1'000'000'000;

// Turns a stored number into whole thousandths and keeps null as null: 2.345 becomes 2345. A value
// with a fourth decimal, such as 1.2345 (scaled 1234.5, rounded 1235, off by 0.5), throws instead
// of losing precision.
std::optional<Exact> thousandths(std::optional<double> v)
{
    if (!v)
        return std::nullopt;
    const double scaled = *v * 1000.0;
    const double whole = std::round(scaled);
    // The tolerance absorbs the binary error of doubles that hold exact three-decimal numbers.
    if (std::abs(scaled - whole) > 1e-6)
        throw std::domain_error("a stored number has more than three decimals: " + std::to_string(*v));
    return static_cast<Exact>(whole);
}

// A null factor makes the whole product null, as NULL does in SQL arithmetic.
std::optional<Exact> times(std::optional<Exact> a, std::optional<Exact> b)
{
    if (!a || !b)
        return std::nullopt;
    return *a * *b;
}

bool nullOrZero(std::optional<double> v)
{
    return !v || *v == 0;
}

// An order counts when it is open, or invoiced while the filter admits invoiced orders. Its
// delivery day, or its shipment day when filter.shipmentDate is set, must lie in [from, to] with
// both ends included, and its company must match.
bool wanted(const SampleOrder& order, const ForecastFilter& filter)
{
    if (order.status != "A" && !(filter.invoiced && order.status == "F"))
        return false;
    // A null day excludes the order whatever the period is.
    const std::optional<double> day = filter.shipmentDate ? order.shipment : order.delivery;
    if (!day || *day < filter.from || *day > filter.to)
        return false;
    // A null company or line never matches, not even "every company".
    return order.company && (filter.company == 0 || *order.company == filter.company);
}

bool wanted(const SampleProduct& product, const ForecastFilter& filter)
{
    return product.line && (filter.line == 0 || *product.line == filter.line);
}

// Ascending with nulls last, as the database sorts.
template <class T>
bool lessNullsLast(const std::optional<T>& a, const std::optional<T>& b)
{
    // When either side is null, a sorts first only if a has a value and b has none. Two nulls
    // compare equal, and a null never precedes a value.
    if (!a || !b)
        return a && !b;
    return *a < *b;
}

}  // namespace

// A dispatched item with a positive weighed value uses that value. Otherwise an item sold by unit
// weighs its quantity times its average weight, falling back to the product's net weight and then
// to 0; without a quantity its weight is null. E.g. 4 units with no average weight and a net
// weight of 2.5 give 10. Any other item's quantity is already its weight, with null counted as 0.
std::optional<double> ForecastFigures::itemWeight(const SampleItem& item, const SampleProduct& product)
{
    if (item.dispatched && item.weighed.value_or(0) > 0)
        return item.weighed;
    if (item.unitType == "U") {
        if (!item.quantity)
            return std::nullopt;
        return *item.quantity * item.averageWeight.value_or(product.netWeight.value_or(0));
    }
    return item.quantity.value_or(0);
}

// A dispatched item counts its dispatched quantity, or its ordered quantity when that is null or
// zero. An item sold by unit counts its quantity, or 1 when it is null. The result is not rounded;
// callers round the sums.
double ForecastFigures::itemPieces(const SampleItem& item, const SampleProduct& product)
{
    if (item.dispatched)
        return nullOrZero(item.dispatchedQuantity) ? item.quantity.value_or(0) : *item.dispatchedQuantity;
    if (item.unitType == "U")
        return item.quantity.value_or(1);
    // Sold by weight: the weight over what one piece weighs, at least one piece.
    if (!item.quantity)
        return 1;
    const double pieceWeight = item.averageWeight.value_or(product.netWeight.value_or(0));
    if (pieceWeight == 0)
        throw std::domain_error("division by zero: item sold by weight without a piece weight");
    // E.g. 7 kg at 2 kg a piece gives 3.5 pieces; 0.5 kg gives 0.5, which is raised to 1.
    const double pieces = *item.quantity / pieceWeight;
    return pieces >= 1 ? pieces : 1;
}

// Chooses one of six formulas by dispatched state, unit type and kilogram pricing, which uses the
// product's weightUnit when present and its unit otherwise. Formulas with three factors are
// already in nanos; formulas with two factors are multiplied by 1000 to reach the same scale. A
// null factor makes the value null, and a null value counts as 0 cents.
std::int64_t ForecastFigures::itemValueCents(const SampleItem& item, const SampleProduct& product)
{
    const auto quantity = thousandths(item.quantity);
    const auto weighed = thousandths(item.weighed);
    const auto dispatchedQuantity = thousandths(item.dispatchedQuantity);
    const auto price = thousandths(item.unitPrice);
    const bool byKilogram = product.weightUnit.value_or(product.unit) == "KG";
    const bool byUnit = item.unitType == "U";
    const bool noWeighing = !weighed || *weighed == 0;

    std::optional<Exact> nanos;  // the value in units of 10^-9
    // E.g. an open unit item, not priced per kilogram, with quantity 2.5 and price 3.333 gives
    // 2500 * 3333 * 1000 = 8,332,500,000 nanos. That is 833 cent units with a rest of 2,500,000,
    // below half of 10^7, so the value is 833 cents. Dispatched unit items use their dispatched
    // quantity, or their ordered quantity when the dispatched one is null or zero.
    if (item.dispatched && byUnit && byKilogram)
        nanos = noWeighing ? times(times(quantity, thousandths(product.netWeight)), price)
                           : times(times(weighed, price), 1000);
    else if (item.dispatched && byUnit)
        nanos = times(times(nullOrZero(item.dispatchedQuantity) ? quantity : dispatchedQuantity, price), 1000);
    else if (item.dispatched)
        nanos = times(times(noWeighing ? quantity : weighed, price), 1000);
    else if (byUnit && byKilogram)
        nanos = times(times(quantity, thousandths(item.averageWeight ? item.averageWeight : product.netWeight)), price);
    else if (byUnit)
        nanos = times(times(quantity, price), 1000);
    else
        nanos = times(times(quantity.value_or(0), price), 1000);

    // Rounds the magnitude and then restores the sign. E.g. 12,345,000,000 nanos is 1234 cent
    // units with a rest of 5,000,000, exactly half of 10^7, so it gives 1235 cents; the negative
    // of that value gives -1235.
    const Exact v = nanos.value_or(0);
    const Exact centUnit = kNano / 100;
    const Exact magnitude = v < 0 ? -v : v;
    const Exact rest = magnitude % centUnit;
    const Exact cents = magnitude / centUnit + (rest * 2 >= centUnit ? 1 : 0);  // half away from zero
    return static_cast<std::int64_t>(v < 0 ? -cents : cents);
}

// Orders are indexed by id so items can find their wanted order; a later order with the same id
// replaces an earlier one. rows.products.at throws std::out_of_range for an item whose product is
// not in the rows.
ForecastFigures::ForecastFigures(const SampleRows& rows, const ForecastFilter& filter)
{
    std::map<std::int64_t, const SampleOrder*> orders;
    for (const SampleOrder& o : rows.orders)
        if (wanted(o, filter))
            orders[o.id] = &o;
    std::vector<const SampleItem*> items;
    for (const SampleItem& item : rows.items)
        if (orders.count(item.order) && wanted(rows.products.at(item.product), filter))
            items.push_back(&item);

    // The order of these calls matters: addStock attaches stock through pointers to the products
    // addProducts created, and addFooters reuses the same kept items.
    addProducts(rows, items);
    addStock(rows, filter);
    addFooters(rows, items);
}

// Sums are keyed by product code, so product ids that share a code merge into one row. Because
// byCode is a std::map, m_products ends in ascending code order, and the tests compare the printed
// rows in that order.
void ForecastFigures::addProducts(const SampleRows& rows, const std::vector<const SampleItem*>& items)
{
    std::map<std::int64_t, ProductFigures> byCode;
    // Mean price of each order, product and way of selling: the fallback unit value.
    std::map<std::tuple<std::int64_t, std::int64_t, std::string>, std::pair<double, int>> prices;
    for (const SampleItem* item : items) {
        const SampleProduct& product = rows.products.at(item->product);
        ProductFigures& p = byCode[product.code];
        p.code = product.code;
        p.description = product.description;
        p.ordered.pieces += itemPieces(*item, product);
        p.ordered.weight += itemWeight(*item, product).value_or(0);
        p.valueCents += itemValueCents(*item, product);
        // Every item creates its key, but only an item with a non-null price adds to that key's
        // sum and count.
        auto& price = prices[{item->order, product.code, item->unitType}];
        if (item->unitPrice) {
            price.first += *item->unitPrice;
            ++price.second;
        }
    }
    // With a positive ordered weight, the unit value is the value per kilogram: e.g. 12,345 cents
    // over 5 kg gives 24.69. Otherwise it is the mean of the per-key mean prices for this code, so
    // each order and way of selling counts once. It is 0 when no item had a price.
    for (auto& [code, p] : byCode) {
        if (p.ordered.weight > 0) {
            p.unitValue = static_cast<double>(p.valueCents) / 100.0 / p.ordered.weight;
            continue;
        }
        double sum = 0;
        int count = 0;
        // Scans every key for each product, matching the code in the tuple's second place.
        for (const auto& [key, price] : prices)
            if (std::get<1>(key) == code && price.second > 0) {
                sum += price.first / price.second;
                ++count;
            }
        p.unitValue = count ? sum / count : 0;
    }
    for (auto& [code, p] : byCode)
        m_products.push_back(std::move(p));
}

void ForecastFigures::addStock(const SampleRows& rows, const ForecastFilter& filter)
{
    // Each product id maps to the figures with the same code. Labels of products that had no items
    // find no entry and are skipped. These pointers into m_products stay valid only while that
    // vector is not grown.
    std::map<std::int64_t, ProductFigures*> byId;
    for (const auto& [id, product] : rows.products)
        for (ProductFigures& p : m_products)
            if (p.code == product.code)
                byId[id] = &p;

    for (const SampleLabel& label : rows.labels) {
        const auto product = byId.find(label.product);
        if (product == byId.end() || label.type != "E" || label.cancelled || label.dispatched)
            continue;
        // The production time is floored to its day, so a label produced today has age 0. A label
        // with a later day, or one more than 9999 days old, is skipped.
        const double age = filter.today - std::floor(label.produced);
        if (age < 0 || age > 9999)
            continue;
        // Throws std::out_of_range for a label whose warehouse has no company entry.
        const std::int64_t company = rows.warehouseCompany.at(label.warehouse);
        if (filter.company != 0 && company != filter.company)
            continue;
        if (!label.line || (filter.line != 0 && *label.line != filter.line))
            continue;
        // A label in no chamber is for sale; one in a chamber only when it is not marked otherwise.
        if (label.chamber) {
            const auto chamber = rows.chamberNotForSale.find(*label.chamber);
            if (chamber != rows.chamberNotForSale.end() && chamber->second.value_or(0) != 0)
                continue;
        }
        // A null quantity or weight adds 0.
        product->second->stock.pieces += label.quantity.value_or(0);
        product->second->stock.weight += label.weight.value_or(0);
    }
}

// Totals pieces and weight per order and per exact shipment value, and weight per load list over
// the whole result. It then walks the orders in printing order and emits a footer at each group
// end. A null shipment and a null load list are keys of their own, so orders without one share a
// single total.
void ForecastFigures::addFooters(const SampleRows& rows, const std::vector<const SampleItem*>& items)
{
    std::map<std::int64_t, PiecesAndWeight> byOrder;
    std::map<std::optional<double>, PiecesAndWeight> byShipment;
    std::map<std::optional<std::int64_t>, double> byLoadList;
    // All orders are indexed, not only the wanted ones; only orders with counted items reach
    // byOrder and so get printed.
    std::map<std::int64_t, const SampleOrder*> orders;
    for (const SampleOrder& o : rows.orders)
        orders[o.id] = &o;
    for (const SampleItem* item : items) {
        const SampleProduct& product = rows.products.at(item->product);
        const SampleOrder& order = *orders.at(item->order);
        const double pieces = itemPieces(*item, product);
        const double weight = itemWeight(*item, product).value_or(0);
        // The same pieces and weight go to the order's total and to its shipment's total.
        for (PiecesAndWeight* total : {&byOrder[order.id], &byShipment[order.shipment]}) {
            total->pieces += pieces;
            total->weight += weight;
        }
        byLoadList[order.loadList] += weight;
    }

    // The analytic report's order: shipment date, load list, order.
    std::vector<const SampleOrder*> printed;
    for (const auto& [id, totals] : byOrder)
        printed.push_back(orders.at(id));
    // Sorts by shipment, then by load list with nulls last, then by id.
    std::sort(printed.begin(), printed.end(), [](const SampleOrder* a, const SampleOrder* b) {
        if (a->shipment != b->shipment)
            return lessNullsLast(a->shipment, b->shipment);
        if (a->loadList != b->loadList)
            return lessNullsLast(a->loadList, b->loadList);
        return a->id < b->id;
    });
    // A footer closes each group when its break field changes, or an outer one does.
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const SampleOrder& o = *printed[i];
        const SampleOrder* next = i + 1 < printed.size() ? printed[i + 1] : nullptr;
        m_orderFooters.push_back(byOrder.at(o.id));
        // At the last order every group ends, so next is dereferenced only when dateEnds is false.
        // E.g. orders on one date with load lists 5, 5 and 7 give three order footers, load list
        // footers after the second and third orders, and one date footer after the third.
        const bool dateEnds = !next || next->shipment != o.shipment;
        if (dateEnds || next->loadList != o.loadList)
            m_loadListFooters.push_back(byLoadList.at(o.loadList));
        if (dateEnds)
            m_dateFooters.push_back(byShipment.at(o.shipment));
    }
}

}  // namespace zorva::host
