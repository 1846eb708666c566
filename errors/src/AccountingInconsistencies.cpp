/*
 * Both functions hand a fixed anonymous block to runBlock, which executes it on "Data_Base" in a
 * query local to that call.
 */
#include "errors/AccountingInconsistencies.h"

#include <data/U_Datamodule_Library.h>
#include <db/Query.h>

using namespace zorva::data;

namespace zorva::errors {
namespace {

void runBlock(const QString& block)
{
    db::Query query(DataBaseName());
    query.SQL().SetText(block);
    query.ExecSQL();
}

}  // namespace

void recordInconsistencies()
{
    // The adjacent literals join without line breaks; the leading spaces are what keep BEGIN, the
    // call and END apart.
    runBlock(QStringLiteral("BEGIN"
                            "  ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
                            "END;"));
}

void clearInconsistencies()
{
    // After the package's own reset, the DELETE has no WHERE clause, so it removes every row of
    // the table.
    runBlock(QStringLiteral("BEGIN"
                            "  ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                            "  DELETE ZORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
                            "END;"));
}

}  // namespace zorva::errors
