#pragma once

#include "sample/Random.h"
#include "sample/SampleModel.h"

namespace zorva::erpdb::sample {

// The chart of accounts and the accounting documents: the invoice of every invoiced
// order, receipts and purchases. Documents of the last days are not posted yet, and a few
// of those are inconsistent (debit and credit differ, an account is missing or not in the
// chart), so that posting them fails.
class AccountingBuilder {
public:
    AccountingBuilder(std::uint64_t seed, double referenceDay);
    void build(SampleModel& model);

private:
    void add(SampleModel& model, AccountingRow row);

    Random m_random;
    std::int64_t m_today;
};

}  // namespace zorva::erpdb::sample
