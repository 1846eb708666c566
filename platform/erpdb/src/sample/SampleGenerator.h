#pragma once

#include "sample/SampleModel.h"

#include <cstdint>
#include <string>

namespace zorva::erpdb::sample {

struct GeneratorSettings {
    std::uint64_t seed = 1;
    int orders = 0;
    double referenceDay = 0;   // the day the orders are centred on (day number)
    std::string operatorUser;  // gets every company
    std::string salesUser;     // gets the first two companies only
};

// The whole company group in memory; the same settings give the same rows.
SampleModel buildSampleModel(const GeneratorSettings& settings);

}  // namespace zorva::erpdb::sample
