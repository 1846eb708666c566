#pragma once

#include "erpdb/Value.h"

namespace zorva::erpdb {

struct SessionState;

// The ERP's on-line accounting posting (ZORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA_ONLINE):
// posts the unposted documents of ZORVA_FIS.DOCUMENTO_CONTABIL of one company and day
// to the ledger ZORVA_FIS.LANCAMENTO_CONTABIL, all or none. A document needs both
// accounts, each in ZORVA_FIS.PLANO_CONTA, and equal positive debit and credit values.
// When any document fails, nothing is posted, the problems are kept in the session and
// the posting raises ORA-20100 with "CTB_ONLINE" in its text.
void postOnline(SessionState& session, double company, DateTime day);

// ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA: writes the problems of the
// session's last failed posting to ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO.
void recordInconsistencies(SessionState& session);
// ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA: forgets them.
void clearInconsistencies(SessionState& session);

}  // namespace zorva::erpdb
