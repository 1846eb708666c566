#pragma once

#include "sample/SampleModel.h"

namespace zorva::erpdb {
class Session;
}

namespace zorva::erpdb::sample {

// Writes a generated company group into the ERP tables.
class SampleWriter {
public:
    // session: one that may write every table the group goes into, in one transaction
    // (Installation::runAsOwner), so that a failure leaves none of it behind.
    explicit SampleWriter(Session& session);
    // Throws std::runtime_error when the folder already holds companies or orders.
    void write(const SampleModel& model);

private:
    void writeMasterData(const SampleModel& model);
    void writeOrders(const SampleModel& model);
    void writeStock(const SampleModel& model);
    void writeAccounting(const SampleModel& model);

    Session& m_session;
};

}  // namespace zorva::erpdb::sample
