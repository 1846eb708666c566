#pragma once

// The ERP's record of a failed on-line accounting posting: the inconsistencies of the
// session's last failed posting are written to ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO
// just before they are listed and cleared right after. Each runs one anonymous block on
// "Data_Base" through a query made for it and freed at once; failures reach the caller.
namespace zorva::errors {

void recordInconsistencies();
void clearInconsistencies();

}  // namespace zorva::errors
