#include "Decimal.h"

#include "erpdb/OracleError.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zorva::erpdb::sql {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

void requireFinite(double value)
{
    if (!std::isfinite(value))
        throw OracleError(1426, "numeric overflow");
}

}  // namespace

Decimal::Decimal(bool negative, std::string digits, int exponent)
    : m_number(core::normalisedDecimal(negative, std::move(digits), exponent))
{}

Decimal Decimal::fromInteger(std::int64_t value)
{
    const bool negative = value < 0;
    // Through unsigned arithmetic, so that the smallest int64 keeps its magnitude.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    const int exponent = static_cast<int>(digits.size());
    return Decimal(negative, std::move(digits), exponent);
}

Decimal Decimal::fromDouble(double value)
{
    requireFinite(value);
    return Decimal(core::shortestDecimal(value));
}

Decimal Decimal::fromComputed(double value)
{
    requireFinite(value);
    // "d.dddddddddddddde+x": one digit before the point and 14 after it.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    return *parse(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

std::optional<Decimal> Decimal::parse(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return std::nullopt;
    text = text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);

    std::size_t i = 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    std::string digits;
    int pointAt = -1;
    for (; i < text.size() && (isDigit(text[i]) || (text[i] == '.' && pointAt < 0)); ++i) {
        if (text[i] == '.')
            pointAt = static_cast<int>(digits.size());
        else
            digits += text[i];
    }
    if (digits.empty())
        return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const char* first = text.data() + i;
        if (i < text.size() && text[i] == '+')
            ++first;
        const auto [end, error] = std::from_chars(first, text.data() + text.size(), exponent);
        if (error != std::errc() || end == first || exponent > 1000 || exponent < -1000)
            return std::nullopt;
        i = static_cast<std::size_t>(end - text.data());
    }
    if (i != text.size())
        return std::nullopt;
    const int integerLength = pointAt < 0 ? static_cast<int>(digits.size()) : pointAt;
    return Decimal(negative, std::move(digits), integerLength + static_cast<int>(exponent));
}

Decimal Decimal::rounded(int places) const
{
    return Decimal(core::roundedHalfAwayFromZero(m_number, places));
}

Decimal Decimal::truncated(int places) const
{
    const long keep = static_cast<long>(m_number.exponent) + places;
    if (isZero() || keep >= static_cast<long>(m_number.digits.size()))
        return *this;
    if (keep <= 0)
        return {};
    return Decimal(m_number.negative, m_number.digits.substr(0, static_cast<std::size_t>(keep)), m_number.exponent);
}

double Decimal::toDouble() const
{
    if (isZero())
        return 0.0;
    const std::string text =
        std::string(m_number.negative ? "-" : "") + "0." + m_number.digits + "e" + std::to_string(m_number.exponent);
    return std::strtod(text.c_str(), nullptr);
}

std::optional<std::int64_t> Decimal::toInteger() const
{
    if (isZero())
        return 0;
    if (!isInteger() || m_number.exponent > 19)
        return std::nullopt;
    const std::string digits = integerDigits();
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (m_number.negative ? 1 : 0);
    if (error != std::errc() || magnitude > limit)
        return std::nullopt;
    return m_number.negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::string Decimal::toText() const
{
    if (isZero())
        return "0";
    const std::string sign = m_number.negative ? "-" : "";
    // Oracle writes up to 40 characters plainly and switches to scientific notation beyond.
    if (m_number.exponent > 40 || m_number.exponent < -38) {
        std::string mantissa = m_number.digits.substr(0, 1);
        if (m_number.digits.size() > 1)
            mantissa += "." + m_number.digits.substr(1);
        const int power = m_number.exponent - 1;
        return sign + mantissa + "E" + (power < 0 ? "-" : "+") + std::to_string(std::abs(power));
    }
    const std::string fraction = fractionDigits();
    return sign + integerDigits() + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace zorva::erpdb::sql
