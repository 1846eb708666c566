#pragma once

#include <algorithm>
#include <cstdint>

namespace zorva::erpdb::sample {

// How much of everything a given number of orders brings along: a small company group
// for a few hundred orders, a large one for tens of thousands.
struct SampleScale {
    int orders = 0;
    int products = 0;   // 60 to 150
    int customers = 0;  // 100 to 400
    int labels = 0;     // stock labels, 600 to 60 000

    static SampleScale forOrders(int orders)
    {
        SampleScale s;
        s.orders = std::max(orders, 0);
        s.products = std::clamp(60 + s.orders / 250, 60, 150);
        s.customers = std::clamp(100 + s.orders / 80, 100, 400);
        s.labels = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{s.orders} * 2, 600, 60000));
        return s;
    }
};

}  // namespace zorva::erpdb::sample
