#include "soap/Values.h"

#include <QByteArray>

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace zorva::soap {

namespace {

bool allDigits(std::string_view text)
{
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Reads exactly `count` digits at `pos`.
bool digitsAt(std::string_view text, std::size_t& pos, std::size_t count, int& value)
{
    if (pos + count > text.size() || !allDigits(text.substr(pos, count)))
        return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value * 10 + (text[pos + i] - '0');
    pos += count;
    return true;
}

bool expect(std::string_view text, std::size_t& pos, char c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

Decimal::Decimal(std::int64_t value) : m_text(std::to_string(value)) {}

std::optional<Decimal> Decimal::tryParse(std::string_view text)
{
    std::string_view sign;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = text.substr(0, 1);
        text.remove_prefix(1);
    }
    const std::size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    while (whole.size() > 1 && whole[0] == '0')
        whole.remove_prefix(1);
    Decimal result;
    result.m_text.clear();
    const bool zero = whole.find_first_not_of('0') == std::string_view::npos &&
                      fraction.find_first_not_of('0') == std::string_view::npos;
    if (sign == "-" && !zero)
        result.m_text += '-';
    result.m_text += whole.empty() ? std::string_view("0") : whole;
    if (!fraction.empty()) {
        result.m_text += '.';
        result.m_text += fraction;
    }
    return result;
}

Decimal Decimal::parse(std::string_view text)
{
    if (auto value = tryParse(text))
        return *value;
    throw std::invalid_argument("not a decimal: \"" + std::string(text) + "\"");
}

std::optional<DateTime> DateTime::tryParse(std::string_view text)
{
    DateTime value;
    std::size_t pos = 0;
    bool negativeYear = expect(text, pos, '-');
    std::size_t yearDigits = 0;
    while (pos + yearDigits < text.size() && std::isdigit(static_cast<unsigned char>(text[pos + yearDigits])))
        ++yearDigits;
    if (yearDigits < 4 || yearDigits > 9 || !digitsAt(text, pos, yearDigits, value.year))
        return std::nullopt;
    if (negativeYear)
        value.year = -value.year;
    if (!expect(text, pos, '-') || !digitsAt(text, pos, 2, value.month) || !expect(text, pos, '-') ||
        !digitsAt(text, pos, 2, value.day) || !expect(text, pos, 'T') || !digitsAt(text, pos, 2, value.hour) ||
        !expect(text, pos, ':') || !digitsAt(text, pos, 2, value.minute) || !expect(text, pos, ':') ||
        !digitsAt(text, pos, 2, value.second))
        return std::nullopt;
    if (expect(text, pos, '.')) {
        const std::size_t start = pos;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
            ++pos;
        if (pos == start)
            return std::nullopt;
        value.fraction = std::string(text.substr(start, pos - start));
    }
    if (expect(text, pos, 'Z')) {
        value.offsetMinutes = 0;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos++] == '-' ? -1 : 1;
        int hours = 0;
        int minutes = 0;
        if (!digitsAt(text, pos, 2, hours) || !expect(text, pos, ':') || !digitsAt(text, pos, 2, minutes) ||
            hours > 14 || minutes > 59 || (hours == 14 && minutes != 0))
            return std::nullopt;
        value.offsetMinutes = sign * (hours * 60 + minutes);
    }
    if (pos != text.size())
        return std::nullopt;
    const bool endOfDay = value.hour == 24 && value.minute == 0 && value.second == 0 &&
                          value.fraction.find_first_not_of('0') == std::string::npos;
    if (value.month < 1 || value.month > 12 || value.day < 1 || value.day > daysInMonth(value.year, value.month) ||
        (value.hour > 23 && !endOfDay) || value.minute > 59 || value.second > 59)
        return std::nullopt;
    return value;
}

DateTime DateTime::parse(std::string_view text)
{
    if (auto value = tryParse(text))
        return *value;
    throw std::invalid_argument("not a dateTime: \"" + std::string(text) + "\"");
}

std::string DateTime::text() const
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%04d-%02d-%02dT%02d:%02d:%02d", year < 0 ? "-" : "",
                  year < 0 ? -year : year, month, day, hour, minute, second);
    std::string result = buffer;
    if (!fraction.empty())
        result += "." + fraction;
    if (offsetMinutes) {
        if (*offsetMinutes == 0) {
            result += 'Z';
        } else {
            const int minutes = *offsetMinutes < 0 ? -*offsetMinutes : *offsetMinutes;
            std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", *offsetMinutes < 0 ? '-' : '+', minutes / 60,
                          minutes % 60);
            result += buffer;
        }
    }
    return result;
}

std::string toBase64(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

std::string fromBase64(std::string_view text)
{
    QByteArray compact;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            compact += c;
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || compact.size() % 4 != 0)
        throw std::invalid_argument("not base64 text");
    return decoded.decoded.toStdString();
}

}  // namespace zorva::soap
