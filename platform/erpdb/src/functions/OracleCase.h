#pragma once

#include <string>
#include <string_view>

namespace zorva::erpdb::sql {

// Oracle's UPPER and LOWER on UTF-8 text: ASCII letters and the letters of the Latin-1
// Supplement and Latin Extended-A blocks change case ("ação" <-> "AÇÃO"); everything else,
// including bytes that are not valid UTF-8, is kept as it is.
std::string upperText(std::string_view text);
std::string lowerText(std::string_view text);

}  // namespace zorva::erpdb::sql
