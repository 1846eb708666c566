#pragma once

#include "sample/SampleModel.h"

struct sqlite3;

namespace zorva::erpdb::sample {

// Writes a generated company group into the ERP tables in one transaction over all the
// schema files: a failure leaves none of it behind.
class SampleWriter {
public:
    // db: a connection to the whole folder, every schema attached under its name.
    explicit SampleWriter(sqlite3* db);
    // Throws std::runtime_error when the folder already holds companies or orders.
    void write(const SampleModel& model);

private:
    void writeMasterData(const SampleModel& model);
    void writeOrders(const SampleModel& model);
    void writeStock(const SampleModel& model);
    void writeAccounting(const SampleModel& model);

    sqlite3* m_db;
};

}  // namespace zorva::erpdb::sample
