#pragma once

#include "sample/Random.h"
#include "sample/SampleModel.h"
#include "sample/SampleScale.h"

namespace zorva::erpdb::sample {

// Sales orders around a reference day, their load lists and their items. Needs the
// companies, products and customers of the model.
//
// Every item that is not dispatched and is sold by weight gets an average stock weight
// above zero unless its product has a net weight above zero: the ERP's forecast divides
// the quantity by that weight and fails as a whole on a zero.
class OrderBuilder {
public:
    OrderBuilder(std::uint64_t seed, const SampleScale& scale, double referenceDay);
    void build(SampleModel& model);

private:
    void buildOrders(SampleModel& model);
    void buildLoadLists(SampleModel& model);
    void buildItems(SampleModel& model);
    ItemRow makeItem(const ProductRow& product, const std::string& unitType, bool dispatched);
    std::string pickStatus(std::int64_t daysFromToday);
    double timeOfDay(int fromHour, int toHour);  // a fraction of a day, whole minutes

    Random m_random;
    SampleScale m_scale;
    std::int64_t m_today;
};

}  // namespace zorva::erpdb::sample
