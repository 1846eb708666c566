#include "core/DecimalDigits.h"

#include <charconv>
#include <cstddef>

namespace zorva::core {

DecimalDigits normalisedDecimal(bool negative, std::string digits, int exponent)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return {};
    exponent -= static_cast<int>(first);
    digits.erase(0, first);
    digits.erase(digits.find_last_not_of('0') + 1);
    return {negative, std::move(digits), exponent};
}

std::string DecimalDigits::integerDigits() const
{
    if (exponent <= 0)
        return {};
    std::string integer = digits.substr(0, static_cast<std::size_t>(exponent));
    integer.append(static_cast<std::size_t>(exponent) - integer.size(), '0');
    return integer;
}

std::string DecimalDigits::fractionDigits() const
{
    if (exponent >= static_cast<int>(digits.size()))
        return {};
    if (exponent >= 0)
        return digits.substr(static_cast<std::size_t>(exponent));
    return std::string(static_cast<std::size_t>(-exponent), '0') + digits;
}

DecimalDigits shortestDecimal(double value)
{
    // "d.ddde+x" (or "de+x"): the shortest digits that read back as `value`.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    std::string digits;
    bool negative = false;
    for (char c : text.substr(0, e)) {
        if (c == '-')
            negative = true;
        else if (c != '.')
            digits += c;
    }
    int power = 0;
    const std::string_view exponentText = text.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), power);
    return normalisedDecimal(negative, std::move(digits), power + 1);
}

DecimalDigits roundedHalfAwayFromZero(DecimalDigits number, int places)
{
    const long keep = static_cast<long>(number.exponent) + places;
    if (number.isZero() || keep >= static_cast<long>(number.digits.size()))
        return number;
    if (keep < 0)
        return {};
    // The digits are a magnitude, so rounding up is away from zero.
    const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
    std::string digits = number.digits.substr(0, static_cast<std::size_t>(keep));
    int exponent = number.exponent;
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }
    return normalisedDecimal(number.negative, std::move(digits), exponent);
}

}  // namespace zorva::core
