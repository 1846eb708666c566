/*
 * Builds the whole sample company group in memory from the settings. Master data, orders, stock
 * and accounting builders each fill the same SampleModel in that order, each seeded with the same
 * seed. Company rights for the operator and sales users are then added.
 */
#include "sample/SampleGenerator.h"

#include "sample/AccountingBuilder.h"
#include "sample/MasterDataBuilder.h"
#include "sample/OrderBuilder.h"
#include "sample/StockBuilder.h"

namespace zorva::erpdb::sample {

SampleModel buildSampleModel(const GeneratorSettings& settings)
{
    const SampleScale scale = SampleScale::forOrders(settings.orders);
    SampleModel model;
    // Each part draws from its own stream: a change in one part leaves the others as they were.
    MasterDataBuilder(settings.seed, scale).build(model);
    OrderBuilder(settings.seed, scale, settings.referenceDay).build(model);
    StockBuilder(settings.seed, scale, settings.referenceDay).build(model);
    AccountingBuilder(settings.seed, settings.referenceDay).build(model);

    for (std::size_t i = 0; i < model.companies.size(); ++i) {
        const std::int64_t company = model.companies[i].code;
        if (!settings.operatorUser.empty())
            model.permissions.push_back({settings.operatorUser, company});
        // i < 2 gives the sales user the first two companies in model order. An empty user name
        // adds no rows.
        if (!settings.salesUser.empty() && i < 2)
            model.permissions.push_back({settings.salesUser, company});
    }
    return model;
}

}  // namespace zorva::erpdb::sample
