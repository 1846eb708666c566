// The lexical forms of XML schema scalars, independent of the locale.

#include "FieldVisit.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace zorva::soap::detail {

namespace {

[[noreturn]] void badValue(const std::string& where, Kind kind, std::string_view text)
{
    throw SoapError(where + ": \"" + std::string(text.substr(0, 80)) + "\" is not a valid " + kindName(kind));
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <class T>
bool parseInteger(std::string_view text, T& out)
{
    text = trimmed(text);
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

}  // namespace

int enumIndex(const TypeInfo& type, std::string_view text)
{
    for (std::uint16_t i = 0; i < type.enumValueCount; ++i)
        if (type.enumValues[i] && text == type.enumValues[i])
            return i;
    throw SoapError("unknown value \"" + std::string(text.substr(0, 80)) + "\" of enumeration " + type.xmlName +
                    (type.flags & ValuesUnknown ? " (its value list is not known completely)" : ""));
}

std::string lexical(Kind kind, const std::string& value, const TypeInfo*)
{
    return kind == Kind::StreamBody ? toBase64(value) : value;
}

std::string lexical(Kind kind, int value, const TypeInfo* type)
{
    if (kind == Kind::Enumeration) {
        if (value < 0 || value >= type->enumValueCount || !type->enumValues[value])
            throw SoapError(std::string("enumeration ") + type->xmlName + " has no value number " +
                            std::to_string(value));
        return type->enumValues[value];
    }
    return std::to_string(value);
}

std::string lexical(Kind, std::int64_t value, const TypeInfo*)
{
    return std::to_string(value);
}
std::string lexical(Kind, bool value, const TypeInfo*)
{
    return value ? "true" : "false";
}

std::string lexical(Kind, double value, const TypeInfo*)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string lexical(Kind, const Decimal& value, const TypeInfo*)
{
    return value.text();
}
std::string lexical(Kind, const DateTime& value, const TypeInfo*)
{
    return value.text();
}

void parseLexical(Kind kind, std::string_view text, const TypeInfo*, const std::string& where, std::string& out)
{
    if (kind != Kind::StreamBody) {
        out = std::string(text);
        return;
    }
    try {
        out = fromBase64(text);
    } catch (const std::invalid_argument&) {
        badValue(where, kind, text);
    }
}

void parseLexical(Kind kind, std::string_view text, const TypeInfo* type, const std::string& where, int& out)
{
    if (kind == Kind::Enumeration) {
        try {
            out = enumIndex(*type, trimmed(text));
        } catch (const SoapError& e) {
            throw SoapError(where + ": " + e.what());
        }
        return;
    }
    const auto [low, high] = kind == Kind::Short          ? std::pair<int, int>(-32768, 32767)
                             : kind == Kind::UnsignedByte ? std::pair<int, int>(0, 255)
                                                          : std::pair<int, int>(std::numeric_limits<int>::min(),
                                                                                std::numeric_limits<int>::max());
    if (!parseInteger(text, out) || out < low || out > high)
        badValue(where, kind, text);
}

void parseLexical(Kind kind, std::string_view text, const TypeInfo*, const std::string& where, std::int64_t& out)
{
    if (!parseInteger(text, out))
        badValue(where, kind, text);
}

void parseLexical(Kind kind, std::string_view text, const TypeInfo*, const std::string& where, bool& out)
{
    text = trimmed(text);
    if (text == "true" || text == "1")
        out = true;
    else if (text == "false" || text == "0")
        out = false;
    else
        badValue(where, kind, text);
}

void parseLexical(Kind kind, std::string_view text, const TypeInfo*, const std::string& where, double& out)
{
    text = trimmed(text);
    if (text == "INF" || text == "+INF") {
        out = std::numeric_limits<double>::infinity();
        return;
    }
    if (text == "-INF") {
        out = -std::numeric_limits<double>::infinity();
        return;
    }
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        text.find_first_of("in") != std::string_view::npos)
        badValue(where, kind, text);
}

void parseLexical(Kind kind, std::string_view text, const TypeInfo*, const std::string& where, Decimal& out)
{
    auto value = Decimal::tryParse(trimmed(text));
    if (!value)
        badValue(where, kind, text);
    out = *value;
}

void parseLexical(Kind kind, std::string_view text, const TypeInfo*, const std::string& where, DateTime& out)
{
    auto value = DateTime::tryParse(trimmed(text));
    if (!value)
        badValue(where, kind, text);
    out = *value;
}

}  // namespace zorva::soap::detail
