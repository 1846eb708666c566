#pragma once

#include <string>

namespace zorva::core {

// A number as the decimal digits people read, so that rounding works on the decimal
// value: 2.675 rounds to 2.68 with two decimals, although the nearest double lies
// slightly below 2.675. The value is ±0.<digits> × 10^exponent, the digits without
// leading or trailing zeros; zero has no digits and is never negative.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    // Digits before the decimal point, no leading zeros ("" below 1).
    std::string integerDigits() const;
    // Digits after the decimal point, no trailing zeros.
    std::string fractionDigits() const;

    friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// ±0.<digits> × 10^exponent in the form above: leading and trailing zeros dropped, zero
// when no other digit is left.
DecimalDigits normalisedDecimal(bool negative, std::string digits, int exponent);

// The shortest decimal form that reads back as the same double: exactly what the double
// shows. `value` must be finite.
DecimalDigits shortestDecimal(double value);

// Rounded half away from zero to `places` decimals (negative: to tens, hundreds, ...).
DecimalDigits roundedHalfAwayFromZero(DecimalDigits number, int places);

}  // namespace zorva::core
