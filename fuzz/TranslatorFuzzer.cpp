// Any text given to the translator ends in a translation or an OracleError: never a crash,
// another exception, or work out of proportion to the text.
#include "sql/OracleTranslator.h"

#include "erpdb/OracleError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// The routines the module calls, so that calls to them translate as calls.
bool isRoutine(std::string_view name)
{
    return name == "ZORVA.PKG_ZORVA.GET_EMPRESA" || name == "ZORVA.PKG_ZORVA.SET_EMPRESA" ||
           name == "ZORVA.PERMISSAO_EMPRESA" || name == "ZORVA.SET_NLS_PARAMETERS" ||
           name == "ZORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        zorva::erpdb::sql::translate(text, isRoutine);
    } catch (const zorva::erpdb::OracleError&) {
    }
    return 0;
}
