#pragma once

#include <ostream>

namespace zorva::billing {

// Writes the built field map, one line per entry in list order, UTF-8:
//   list name \t index \t key \t dataset column \t API field \t kind \n
// The index counts from 0 within its list; empty texts are empty fields. No header line.
// Throws std::logic_error when the map is not built (see ScopedFieldMap).
void writeFieldMap(std::ostream& out);

}  // namespace zorva::billing
