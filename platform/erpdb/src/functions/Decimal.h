#pragma once

#include "core/DecimalDigits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorva::erpdb::sql {

// A number as decimal digits, the way Oracle's NUMBER holds it, so that rounding works on
// the decimal value people see: 2.675 rounds to 2.68, although the nearest double is
// slightly below 2.675.
class Decimal {
public:
    Decimal() = default;  // zero
    static Decimal fromInteger(std::int64_t value);
    // A double as its shortest round-trip decimal text: exactly the double.
    // Throws OracleError ORA-01426 (numeric overflow) for infinities and NaN.
    static Decimal fromDouble(double value);
    // A double that binary arithmetic produced, at the 15 significant digits a double
    // holds exactly, so that the noise of a few operations on decimal numbers is gone:
    // 3 * 1.005 is 3.0149999999999997 and enters as 3.015, as Oracle's decimal arithmetic
    // has it. Throws ORA-01426 as fromDouble does.
    static Decimal fromComputed(double value);
    // Oracle's number text: blanks around, a sign, digits with one ".", an exponent.
    static std::optional<Decimal> parse(std::string_view text);

    bool isZero() const { return m_number.isZero(); }
    bool isNegative() const { return m_number.negative; }
    bool isInteger() const { return static_cast<int>(m_number.digits.size()) <= m_number.exponent || isZero(); }

    // Rounded half away from zero / truncated toward zero to `places` decimals
    // (negative: to tens, hundreds, ...).
    Decimal rounded(int places) const;
    Decimal truncated(int places) const;

    double toDouble() const;
    // The value when it is a whole number within 64 bits.
    std::optional<std::int64_t> toInteger() const;
    // Oracle's TO_CHAR(n): "15", "-1.5", ".5" (no zero before the point); scientific
    // notation ("1E+45") where the plain form would pass 40 digits.
    std::string toText() const;

    // Digits before the decimal point without leading zeros ("" below 1), and after it
    // without trailing zeros.
    std::string integerDigits() const { return m_number.integerDigits(); }
    std::string fractionDigits() const { return m_number.fractionDigits(); }

private:
    explicit Decimal(core::DecimalDigits number) : m_number(std::move(number)) {}
    Decimal(bool negative, std::string digits, int exponent);

    core::DecimalDigits m_number;
};

}  // namespace zorva::erpdb::sql
