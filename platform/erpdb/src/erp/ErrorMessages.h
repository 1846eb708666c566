#pragma once

#include <string>
#include <string_view>

namespace zorva::erpdb {

// ZORVA.PKG_ERRO.MENSAGEM_ERRO: the text a user is shown for a raw database error.
// Known Oracle errors become a Portuguese explanation; the ERP's own errors
// (ORA-20000 to ORA-20999) show their text without the code and without the
// "ORA-06512: at ..." lines that follow it; anything else comes back unchanged.
std::string userErrorMessage(std::string_view rawMessage);

}  // namespace zorva::erpdb
