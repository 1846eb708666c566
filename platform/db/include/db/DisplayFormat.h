#pragma once

#include "db/FormatSettings.h"

#include <QString>

namespace zorva::db {

// Number to text by a display format such as "#,0.000;-#,0.000".
//  - Up to three sections split by ';': positive, negative, zero. The negative section prints
//    the absolute value (its own '-' is a literal); without one, negatives get a leading '-'.
//  - '0' prints a digit always, '#' only when significant; the first '.' places the decimal
//    separator, a ',' before it turns on thousands grouping; text in '...' or "..." and any
//    other character is printed as it stands (literals between the digits print after the
//    part of the number they are in).
//  - Rounding is half away from zero on the value's shortest decimal form (2.675 with two
//    decimals gives 2.68). The sign and the section follow the rounded value, so a value
//    that rounds to zero never prints as "-0,000".
//  - An empty pattern gives the general form (up to 15 significant digits).
// NaN and infinities print as "NAN", "INF" and "-INF".
QString FormatFloat(const QString& pattern, double value, const FormatSettings& settings = FormatSettings::current());

// A number in the general form: up to 15 significant digits, no grouping, exponent form
// ("1E15", "1E-5") for very large or small magnitudes.
QString FormatGeneral(double value, const FormatSettings& settings = FormatSettings::current());

// Date-time to text. `dayNumber` counts days since 30/12/1899; its fraction is the time.
// Tokens (any case): d dd ddd dddd (ddddd: short date format), m mm mmm mmmm (minutes right
// after an hour token: "hh:mm"), yy yyyy, h hh, n nn, s ss, z zzz, am/pm and a/p (12-hour
// clock), c (short date, then the long time when there is one), t (short time), tt (long
// time); '/' and ':' print the settings' separators; quoted text and other characters print
// as they stand.
QString FormatDateTime(const QString& pattern, double dayNumber,
                       const FormatSettings& settings = FormatSettings::current());

}  // namespace zorva::db
