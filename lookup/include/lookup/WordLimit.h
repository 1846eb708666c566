#pragma once

#include <QString>

namespace zorva::lookup {

// The longest text the database takes for a bound parameter: 4000 bytes of UTF-8.
inline constexpr int kMaxWordBytes = 4000;

// Whether the value a search binds (the typed word as its pattern) fits.
bool wordFitsDatabase(const QString& boundValue);

// What the search dialogs tell a user whose word is longer than that.
QString wordTooLongMessage();

}  // namespace zorva::lookup
