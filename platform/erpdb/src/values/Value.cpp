#include "erpdb/Value.h"

#include "erpdb/Calendar.h"
#include "erpdb/OracleError.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zorva::erpdb {
namespace {

// Oracle's implicit text-to-number conversion: optional blanks around a plain decimal
// or scientific number; anything else is ORA-01722.
double parseNumber(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return 0.0;  // an empty text is Oracle's null
    const auto last = text.find_last_not_of(" \t\r\n");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+')
        ++begin;
    double result = 0.0;
    const auto [ptr, ec] = std::from_chars(begin, end, result);
    if (ec != std::errc() || ptr != end || begin == end)
        throw OracleError(1722, "invalid number");
    return result;
}

std::string formatNumber(double v)
{
    if (v == 0.0)
        return "0";  // also for -0
    if (!std::isfinite(v))
        return std::isnan(v) ? "NaN" : (v > 0 ? "~" : "-~");  // Oracle's texts for binary infinities
    char buf[400];
    const double magnitude = std::fabs(v);
    // Plain decimal notation over the range people read; exponents only at the extremes.
    const auto format =
        magnitude >= 1e-9 && magnitude < 1e21 ? std::chars_format::fixed : std::chars_format::scientific;
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, format);
    return std::string(buf, ec == std::errc() ? ptr : buf);
}

[[noreturn]] void inconsistentTypes(const char* expected, const char* got)
{
    throw OracleError(932, std::string("inconsistent datatypes: expected ") + expected + " got " + got);
}

}  // namespace

std::string_view Value::textView() const
{
    const auto* text = std::get_if<std::string>(&m_data);
    return text ? std::string_view(*text) : std::string_view();
}

double Value::asDouble() const
{
    switch (kind()) {
    case Kind::Null:
        return 0.0;
    case Kind::Integer:
        return static_cast<double>(std::get<std::int64_t>(m_data));
    case Kind::Real:
        return std::get<double>(m_data);
    case Kind::Text:
        return parseNumber(std::get<std::string>(m_data));
    case Kind::Date:
        return std::get<DateTime>(m_data).days;
    case Kind::Blob:
        inconsistentTypes("NUMBER", "BLOB");
    }
    return 0.0;
}

std::int64_t Value::asInteger() const
{
    if (kind() == Kind::Integer)
        return std::get<std::int64_t>(m_data);
    // Oracle rounds half away from zero when a number becomes an integer.
    const double d = std::round(asDouble());
    if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18))
        throw OracleError(1426, "numeric overflow");
    return static_cast<std::int64_t>(d);
}

std::string Value::asText() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return std::to_string(std::get<std::int64_t>(m_data));
    case Kind::Real:
        return formatNumber(std::get<double>(m_data));
    case Kind::Text:
        return std::get<std::string>(m_data);
    case Kind::Date:
        return formatDateTime(std::get<DateTime>(m_data));
    case Kind::Blob: {
        // As Oracle shows raw bytes: upper-case hexadecimal.
        static const char digits[] = "0123456789ABCDEF";
        std::string hex;
        for (const std::uint8_t byte : std::get<Blob>(m_data)) {
            hex += digits[byte >> 4];
            hex += digits[byte & 0xF];
        }
        return hex;
    }
    }
    return {};
}

DateTime Value::asDate() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Integer:
    case Kind::Real:
        return {asDouble()};
    case Kind::Date:
        return std::get<DateTime>(m_data);
    case Kind::Text: {
        const auto& text = std::get<std::string>(m_data);
        if (text.empty())
            return {};
        if (const auto parsed = parseDateTime(text))
            return *parsed;
        throw OracleError(1861, "literal does not match format string");
    }
    case Kind::Blob:
        inconsistentTypes("DATE", "BLOB");
    }
    return {};
}

const Blob& Value::asBlob() const
{
    static const Blob empty;
    switch (kind()) {
    case Kind::Null:
        return empty;
    case Kind::Blob:
        return std::get<Blob>(m_data);
    case Kind::Text:
        inconsistentTypes("BLOB", "CHAR");
    case Kind::Date:
        inconsistentTypes("BLOB", "DATE");
    default:
        inconsistentTypes("BLOB", "NUMBER");
    }
}

}  // namespace zorva::erpdb
