/*
 * Generates orders, groups shipping orders into truck load lists and fills each order with items,
 * all from one Random seeded apart from the master-data builder. Dates are day numbers with the
 * time of day as a fraction, and each rule is measured against m_today, the whole day of the
 * reference date. build needs the companies, customers and products already in the model. Its
 * steps must keep their order: load lists need the ids and statuses from buildOrders, and
 * buildItems reads shipment dates that buildLoadLists may have moved.
 */
#include "sample/OrderBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace zorva::erpdb::sample {
namespace {

double round1(double v)
{
    return std::round(v * 10.0) / 10.0;
}
double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}
double round3(double v)
{
    return std::round(v * 1000.0) / 1000.0;
}

std::int64_t dayOf(double dateTime)
{
    // floor rather than truncation keeps a negative date-time on the earlier day.
    return static_cast<std::int64_t>(std::floor(dateTime));
}

// Sold by the piece where the product is sold by weight, and the other way round; only
// for products whose net weight and price per kilogram make both readings meaningful.
bool sellsBothWays(const ProductRow& p)
{
    // A product priced per item, or without a positive net weight, is never given a twin item.
    return p.pricedPerKg && p.netWeight && *p.netWeight > 0;
}

// Order ids count up from here and load-list ids from 5001, each in the order the rows are
// created.
constexpr std::int64_t kFirstOrder = 10001;
constexpr std::int64_t kFirstLoadList = 5001;

}  // namespace

OrderBuilder::OrderBuilder(std::uint64_t seed, const SampleScale& scale, double referenceDay)
    : m_random(seed ^ 0x6f72646572734f42ULL), m_scale(scale), m_today(dayOf(referenceDay))
{}

void OrderBuilder::build(SampleModel& model)
{
    buildOrders(model);
    buildLoadLists(model);
    buildItems(model);
}

double OrderBuilder::timeOfDay(int fromHour, int toHour)
{
    // A whole minute between fromHour:00 and the minute before toHour, as a fraction of a day: 7
    // to 19 gives minutes 420 to 1139, and minute 600 is 600/1440 ≈ 0.4167, or 10:00.
    return static_cast<double>(m_random.between(fromHour * 60, toHour * 60 - 1)) / 1440.0;
}

std::string OrderBuilder::pickStatus(std::int64_t daysFromToday)
{
    // Past deliveries are mostly invoiced, near ones open, future ones open or pending.
    struct Weights {
        int open, invoiced, pending, cancelled;
    };
    // Three bands: delivery more than three days back, from three days back to two ahead, and
    // later.
    const Weights w = daysFromToday < -3   ? Weights{10, 78, 4, 8}
                      : daysFromToday <= 2 ? Weights{55, 30, 8, 7}
                                           : Weights{70, 2, 22, 6};
    std::int64_t draw = m_random.between(1, w.open + w.invoiced + w.pending + w.cancelled);
    // The draw is walked through the bands in turn; with the past weights a draw of 50 passes open
    // (50 - 10 = 40), and 40 - 78 is not positive, so the order is "F".
    if ((draw -= w.open) <= 0)
        return "A";
    if ((draw -= w.invoiced) <= 0)
        return "F";
    if ((draw -= w.pending) <= 0)
        return "P";
    return "C";
}

void OrderBuilder::buildOrders(SampleModel& model)
{
    // The first company sells most; the weights fall by one step per company.
    std::vector<std::size_t> companyDraw;
    // Company i is added n - i times, so with three companies the pool is 0,0,0,1,1,2 and the
    // first company is drawn three times as often as the last.
    for (std::size_t i = 0; i < model.companies.size(); ++i)
        companyDraw.insert(companyDraw.end(), model.companies.size() - i, i);

    for (int i = 0; i < m_scale.orders; ++i) {
        OrderRow o;
        // Issued up to today; most are delivered within a week, some are booked weeks ahead.
        const std::int64_t issueDay = m_today - m_random.between(0, 80);
        o.issued = static_cast<double>(issueDay) + timeOfDay(7, 19);
        std::int64_t lead = m_random.between(1, 7);
        if (m_random.chance(0.2))
            lead += m_random.between(7, 21);
        const std::int64_t deliveryDay = issueDay + lead;
        // Most deliveries sit at midnight of their day; a time is added only when chance(0.2)
        // holds.
        o.delivery = static_cast<double>(deliveryDay) + (m_random.chance(0.2) ? timeOfDay(6, 18) : 0.0);
        // Shipment falls zero to two days before delivery but never before the issue day; a time
        // is added only when it ships before the delivery day.
        const std::int64_t shipmentDay = std::max(issueDay, deliveryDay - m_random.between(0, 2));
        o.shipment = static_cast<double>(shipmentDay) +
                     (shipmentDay < deliveryDay && m_random.chance(0.15) ? timeOfDay(5, 20) : 0.0);
        o.status = pickStatus(deliveryDay - m_today);
        // The status is drawn from the delivery day, then corrected from the shipment day, since
        // an invoiced order must already have left.
        if (o.status == "F" && shipmentDay > m_today)
            o.status = "A";  // invoiced when it leaves, not before
        if (o.status == "P" && m_random.chance(0.35))
            o.shipment.reset();  // not scheduled yet
        // A few legacy orders were registered without a company.
        if (!m_random.chance(0.004))
            o.company = model.companies[companyDraw[m_random.index(companyDraw.size())]].code;
        o.customer = model.customers[m_random.skewedIndex(model.customers.size())].code;
        model.orders.push_back(std::move(o));
    }
    // Order numbers follow the issue dates, as a sequence would have given them.
    std::stable_sort(model.orders.begin(), model.orders.end(),
                     [](const OrderRow& a, const OrderRow& b) { return a.issued < b.issued; });
    // Ids are given after sorting, so they rise with the issue time; stable_sort keeps the
    // generation order for equal times.
    for (std::size_t i = 0; i < model.orders.size(); ++i)
        model.orders[i].id = kFirstOrder + static_cast<std::int64_t>(i);
}

void OrderBuilder::buildLoadLists(SampleModel& model)
{
    // Orders of one company shipping on one day travel together, a few to a truck.
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> byCompanyAndDay;
    for (std::size_t i = 0; i < model.orders.size(); ++i) {
        const OrderRow& o = model.orders[i];
        // Orders with no company, no shipment date or a cancelled status never join a list.
        if (!o.company || !o.shipment || o.status == "C")
            continue;
        // Pending orders join far less often than open or invoiced ones, 0.25 against 0.85.
        const double share = o.status == "P" ? 0.25 : 0.85;
        if (m_random.chance(share))
            byCompanyAndDay[{dayOf(*o.shipment), *o.company}].push_back(i);
    }

    std::map<std::int64_t, std::vector<std::string>> fleet;
    for (const CompanyRow& c : model.companies) {
        // Six plates per company, each three letters, a digit, a letter and two digits; all are
        // drawn before any list is made.
        for (int k = 0; k < 6; ++k) {
            std::string plate;
            for (int l = 0; l < 3; ++l)
                plate += static_cast<char>('A' + m_random.between(0, 25));
            plate += static_cast<char>('0' + m_random.between(0, 9));
            plate += static_cast<char>('A' + m_random.between(0, 25));
            plate += static_cast<char>('0' + m_random.between(0, 9));
            plate += static_cast<char>('0' + m_random.between(0, 9));
            fleet[c.code].push_back(plate);
        }
    }

    std::vector<std::vector<std::size_t>> lists;
    for (auto& [key, orders] : byCompanyAndDay) {
        m_random.shuffle(orders);
        for (std::size_t start = 0; start < orders.size();) {
            // Takes chunks of 2 to 7 orders; the last chunk of a day may be smaller, down to a
            // single order.
            const auto size = static_cast<std::size_t>(m_random.between(2, 7));
            const std::size_t end = std::min(orders.size(), start + size);
            std::vector<std::size_t> members(orders.begin() + static_cast<std::ptrdiff_t>(start),
                                             orders.begin() + static_cast<std::ptrdiff_t>(end));
            // Sorted by order index, which follows the issue time, so front() is the earliest
            // issued member and back() the latest.
            std::sort(members.begin(), members.end());
            LoadListRow list;
            list.id = kFirstLoadList + static_cast<std::int64_t>(lists.size());
            list.company = key.second;
            // Made the day before or on the day, never before its last order came in.
            double created = static_cast<double>(key.first - m_random.between(0, 1)) + timeOfDay(7, 18);
            for (const std::size_t member : members)
                created = std::max(created, model.orders[member].issued);
            list.created = created;
            const auto& plates = fleet[key.second];
            list.plate = plates[m_random.index(plates.size())];
            for (const std::size_t member : members)
                model.orders[member].loadList = list.id;
            model.loadLists.push_back(std::move(list));
            lists.push_back(std::move(members));
            start = end;
        }
    }

    // Now and then an order of a load list is rescheduled to the next day while the truck
    // keeps it; at least one load list spans two shipment dates.
    const auto reschedule = [&](std::size_t orderIndex) {
        OrderRow& o = model.orders[orderIndex];
        // Keeps the time of day and moves the shipment one day later; the delivery moves to that
        // day only when it would otherwise fall before it, again keeping its time.
        const double time = *o.shipment - std::floor(*o.shipment);
        const std::int64_t newDay = dayOf(*o.shipment) + 1;
        o.shipment = static_cast<double>(newDay) + time;
        if (dayOf(*o.delivery) < newDay)
            o.delivery = static_cast<double>(newDay) + (*o.delivery - std::floor(*o.delivery));
    };
    bool spansTwoDays = false;
    for (const auto& members : lists) {
        // Each list of two or more orders has its latest issued member rescheduled when
        // chance(0.06) holds.
        if (members.size() >= 2 && m_random.chance(0.06)) {
            reschedule(members.back());
            spansTwoDays = true;
        }
    }
    // When no draw hit, the first list with at least two members is used, so this only fails when
    // every list has a single order.
    if (!spansTwoDays) {
        const auto list =
            std::find_if(lists.begin(), lists.end(), [](const auto& members) { return members.size() >= 2; });
        if (list != lists.end())
            reschedule(list->back());
    }

    // And at least one order waits for a truck.
    const bool allLoaded =
        std::all_of(model.orders.begin(), model.orders.end(), [](const OrderRow& o) { return o.loadList.has_value(); });
    // If every order is on a list, the earliest issued member of the first list with three or more
    // orders is removed, leaving that list at least two.
    if (allLoaded) {
        const auto list =
            std::find_if(lists.begin(), lists.end(), [](const auto& members) { return members.size() >= 3; });
        if (list != lists.end())
            model.orders[list->front()].loadList.reset();
    }
}

ItemRow OrderBuilder::makeItem(const ProductRow& p, const std::string& unitType, bool dispatched)
{
    ItemRow item;
    item.product = p.id;
    item.unitType = unitType;
    const bool byUnit = unitType == "U";
    double quantity;
    // By unit: a whole count up to 100 for products sold by unit, up to 30 otherwise; by weight:
    // kilograms at one decimal, 10 to 1500 for KG products, 10 to 400 otherwise.
    if (byUnit)
        quantity = static_cast<double>(p.unit == "U" ? m_random.between(1, 100) : m_random.between(1, 30));
    else
        quantity = round1(p.unit == "KG" ? m_random.real(10, 1500) : m_random.real(10, 400));
    item.quantity = quantity;

    const bool netWeightUsable = p.netWeight && *p.netWeight > 0;
    // A weight item whose product has no usable net weight always gets an average weight; any
    // other item gets one when chance(0.7) holds. It is the piece weight within 8% either way.
    if ((!byUnit && !netWeightUsable) || m_random.chance(0.7))
        item.averageWeight = round3(p.pieceWeight * m_random.real(0.92, 1.08));

    if (dispatched) {
        item.dispatched = true;
        // The actual weight is the count times the piece weight within 3% for unit items, or the
        // quantity within 4% for weight items.
        const double actual =
            byUnit ? quantity * p.pieceWeight * m_random.real(0.97, 1.03) : quantity * m_random.real(0.96, 1.04);
        // A few loads went out without their weighing recorded.
        const double weighing = m_random.real(0, 1);
        // One draw splits three ways: 0.06 and above records the weight, 0.04 up to 0.06 records
        // zero, and below 0.04 leaves it unset.
        if (weighing >= 0.06)
            item.weighed = round3(actual);
        else if (weighing >= 0.04)
            item.weighed = 0.0;
        const double count = m_random.real(0, 1);
        // By unit: below 0.85 the full count is dispatched; up to 0.95 it is short by 1 to 3 but
        // never below one, so quantity 2 can only drop to 1; otherwise it stays unset.
        if (byUnit) {
            if (count < 0.85)
                item.dispatchedQuantity = quantity;
            else if (count < 0.95 && quantity > 1)
                item.dispatchedQuantity =
                    quantity - static_cast<double>(m_random.between(
                                   1, std::min<std::int64_t>(3, static_cast<std::int64_t>(quantity) - 1)));
        } else if (count < 0.8) {
            // Pieces from the actual weight, at least one: 120 kg at 18 kg a piece gives
            // round(6.67) = 7.
            item.dispatchedQuantity = std::max(1.0, std::round(actual / p.pieceWeight));
        }
    }
    // Each item's price varies from 6% below to 8% above the product's base price, rounded to
    // cents.
    item.unitPrice = round2(p.basePrice * m_random.real(0.94, 1.08));
    return item;
}

void OrderBuilder::buildItems(SampleModel& model)
{
    std::vector<std::size_t> popularity(model.products.size());
    for (std::size_t i = 0; i < popularity.size(); ++i)
        popularity[i] = i;
    // A seeded permutation maps the position that skewedIndex returns to a product, so which
    // products come up most depends on the seed.
    m_random.shuffle(popularity);

    for (const OrderRow& order : model.orders) {
        const bool shipped = order.shipment && dayOf(*order.shipment) <= m_today;
        // Invoiced orders always have dispatched items, open orders that have already shipped get
        // them when chance(0.5) holds, and all others never do.
        const auto dispatchedChance = order.status == "F" ? 1.0 : order.status == "A" && shipped ? 0.5 : 0.0;
        const auto count = static_cast<std::size_t>(m_random.between(1, 8));
        std::vector<std::size_t> chosen;
        // At most count * 4 attempts to collect count distinct products, so repeated draws or a
        // short catalogue can leave an order with fewer lines.
        for (std::size_t attempt = 0; chosen.size() < count && attempt < count * 4; ++attempt) {
            const std::size_t product = popularity[m_random.skewedIndex(popularity.size())];
            if (std::find(chosen.begin(), chosen.end(), product) == chosen.end())
                chosen.push_back(product);
        }
        std::int64_t seq = 0;
        for (const std::size_t index : chosen) {
            const ProductRow& p = model.products[index];
            // Drawn once per product and passed to the twin as well, so both lines share the same
            // dispatched state.
            const bool dispatched = m_random.chance(dispatchedChance);
            ItemRow item = makeItem(p, p.unit, dispatched);
            item.order = order.id;
            item.seq = ++seq;
            model.items.push_back(std::move(item));
            // The same product once more, the other way of selling it.
            if (sellsBothWays(p) && m_random.chance(0.03)) {
                // The twin sells the same product by the opposite unit type and takes the next
                // sequence number.
                ItemRow twin = makeItem(p, p.unit == "KG" ? "U" : "KG", dispatched);
                twin.order = order.id;
                twin.seq = ++seq;
                model.items.push_back(std::move(twin));
            }
        }
    }
}

}  // namespace zorva::erpdb::sample
