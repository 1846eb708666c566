#pragma once

#include "sample/Random.h"
#include "sample/SampleModel.h"
#include "sample/SampleScale.h"

namespace zorva::erpdb::sample {

// Production labels in the warehouses: the stock the forecast sets against the orders.
// Besides ordinary stock there are always labels that must not count: cancelled,
// dispatched, produced in the future, of a type other than "E", in a chamber not for
// sale, and one in no chamber at all (which counts).
class StockBuilder {
public:
    StockBuilder(std::uint64_t seed, const SampleScale& scale, double referenceDay);
    void build(SampleModel& model);

private:
    Random m_random;
    SampleScale m_scale;
    std::int64_t m_today;
};

}  // namespace zorva::erpdb::sample
