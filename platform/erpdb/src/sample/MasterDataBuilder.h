#pragma once

#include "sample/Random.h"
#include "sample/SampleModel.h"
#include "sample/SampleScale.h"

namespace zorva::erpdb::sample {

// Companies with their logos, product lines, families and groups, the product catalogue,
// customers, warehouses and storage chambers.
class MasterDataBuilder {
public:
    MasterDataBuilder(std::uint64_t seed, const SampleScale& scale);
    void build(SampleModel& model);

private:
    void buildCompanies(SampleModel& model);
    void buildClassification(SampleModel& model);
    void buildProducts(SampleModel& model);
    void buildCustomers(SampleModel& model);
    void buildStorage(SampleModel& model);

    Random m_random;
    SampleScale m_scale;
};

}  // namespace zorva::erpdb::sample
