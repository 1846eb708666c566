#pragma once

#include <testing/ErpInstallation.h>

namespace zorva::db::test {

// The test program's shared ERP installation with a few rows, added on first use:
// product lines 10 Bovinos, 20 Suínos, 30 Aves, 40 Embutidos, 50 Miúdos; companies 1 (with a
// logo of bytes 'B','M',0,255) and 2 (no logo); customer 1 with order 100 issued on
// 31/03/2024 10:30:00, delivered 02/04/2024, no forecast shipment date.
const zorva::test::ErpInstallation& erpWithRows();

// Day numbers used by the fixture rows.
constexpr double kIssued = 45382.4375;  // 31/03/2024 10:30:00
constexpr double kDelivered = 45384.0;  // 02/04/2024

}  // namespace zorva::db::test
