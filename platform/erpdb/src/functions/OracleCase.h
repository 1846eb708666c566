#pragma once

#include <string>
#include <string_view>

namespace zorva::erpdb::sql {

// Oracle's UPPER and LOWER on UTF-8 text, as an AL32UTF8 database has them: every letter
// of Unicode changes case by its simple (one character for one) mapping, so "ß" stays "ß"
// under UPPER and "мясной" becomes "МЯСНОЙ". Bytes that are not valid UTF-8 are kept as
// they are.
std::string upperText(std::string_view text);
std::string lowerText(std::string_view text);

}  // namespace zorva::erpdb::sql
