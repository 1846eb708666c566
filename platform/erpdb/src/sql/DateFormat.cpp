#include "DateFormat.h"

#include "AsciiCase.h"
#include "erpdb/Calendar.h"
#include "erpdb/OracleError.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace zorva::erpdb::sql {

namespace {

enum class Element {
    Year4, Year3, Year2, Year1, RoundYear2, Month, Day, DayOfYear,
    Hour24, Hour12, Minute, Second, Meridian, FillMode, Literal,
};

struct MaskItem {
    Element element;
    std::string literal; // Literal: the text; Meridian: as written
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (upperAscii(text[i]) != prefix[i])
            return false;
    return true;
}

bool isTimeOfDay(Element element)
{
    return element == Element::Hour24 || element == Element::Hour12 || element == Element::Minute ||
           element == Element::Second || element == Element::Meridian;
}

std::vector<MaskItem> parseMask(std::string_view mask)
{
    // Longest first, so that HH24 is not read as HH followed by 24.
    static const std::pair<std::string_view, Element> names[] = {
        {"HH24", Element::Hour24}, {"HH12", Element::Hour12}, {"YYYY", Element::Year4},
        {"RRRR", Element::Year4}, {"A.M.", Element::Meridian}, {"P.M.", Element::Meridian},
        {"YYY", Element::Year3}, {"DDD", Element::DayOfYear}, {"HH", Element::Hour12},
        {"YY", Element::Year2}, {"RR", Element::RoundYear2}, {"MM", Element::Month},
        {"DD", Element::Day}, {"MI", Element::Minute}, {"SS", Element::Second},
        {"AM", Element::Meridian}, {"PM", Element::Meridian}, {"FM", Element::FillMode},
        {"Y", Element::Year1},
    };
    std::vector<MaskItem> items;
    std::size_t i = 0;
    while (i < mask.size()) {
        if (mask[i] == '"') {
            const std::size_t end = mask.find('"', i + 1);
            if (end == std::string_view::npos)
                throw OracleError(1821, "date format not recognized");
            items.push_back({Element::Literal, std::string(mask.substr(i + 1, end - i - 1))});
            i = end + 1;
            continue;
        }
        if (!isAlnum(mask[i]) || mask[i] == '.') {
            items.push_back({Element::Literal, std::string(1, mask[i++])});
            continue;
        }
        bool matched = false;
        for (const auto& [name, element] : names) {
            if (startsWithNoCase(mask.substr(i), name)) {
                items.push_back({element, std::string(name)});
                i += name.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            throw OracleError(1821, "date format not recognized");
    }
    return items;
}

std::string number(int value, int width, bool fillMode)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", fillMode ? 1 : width, value);
    return buffer;
}

int dayOfYear(const CivilTime& t)
{
    const double first = toDateTime({t.year, 1, 1}).days;
    return static_cast<int>(toDateTime({t.year, t.month, t.day}).days - first) + 1;
}

// The text being read by TO_DATE.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    int number(std::size_t maxDigits, std::size_t* count = nullptr)
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            throw OracleError(1840, "input value not long enough for date format");
        const std::size_t start = m_pos;
        int value = 0;
        while (m_pos < m_text.size() && m_pos - start < maxDigits && isDigit(m_text[m_pos]))
            value = value * 10 + (m_text[m_pos++] - '0');
        if (m_pos == start)
            throw OracleError(1858, "a non-numeric character was found where a numeric was expected");
        if (count)
            *count = m_pos - start;
        return value;
    }
    // Oracle does not insist on the mask's punctuation: any run of it matches.
    void skipSeparators()
    {
        while (m_pos < m_text.size() && !isAlnum(m_text[m_pos]))
            ++m_pos;
    }
    void expect(std::string_view literal)
    {
        if (!startsWithNoCase(m_text.substr(m_pos), upperAscii(literal)))
            throw OracleError(1861, "literal does not match format string");
        m_pos += literal.size();
    }
    bool meridian(bool& pm)
    {
        skipBlanks();
        for (const std::string_view word : {"A.M.", "P.M.", "AM", "PM"})
            if (startsWithNoCase(m_text.substr(m_pos), word)) {
                pm = word[0] == 'P';
                m_pos += word.size();
                return true;
            }
        return false;
    }
    bool atEndAfterSeparators()
    {
        std::size_t p = m_pos;
        while (p < m_text.size() && !isAlnum(m_text[p]))
            ++p;
        return p >= m_text.size();
    }
    bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_text.size();
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

int daysInMonth(int year, int month)
{
    const int next = month == 12 ? 1 : month + 1;
    return static_cast<int>(toDateTime({month == 12 ? year + 1 : year, next, 1}).days -
                            toDateTime({year, month, 1}).days);
}

std::string upperUnit(std::string_view unit)
{
    std::string u;
    for (const char c : unit)
        if (c != ' ')
            u += upperAscii(c);
    return u;
}

enum class Unit { Day, Month, Quarter, Year, Hour, Minute };

Unit unitOf(std::string_view text)
{
    const std::string u = upperUnit(text);
    if (u == "DD" || u == "DDD" || u == "J")
        return Unit::Day;
    if (u == "MM" || u == "MON" || u == "MONTH" || u == "RM")
        return Unit::Month;
    if (u == "Q")
        return Unit::Quarter;
    if (u == "Y" || u == "YY" || u == "YYY" || u == "YYYY" || u == "YEAR" || u == "SYYYY" || u == "SYEAR" || u == "RRRR")
        return Unit::Year;
    if (u == "HH" || u == "HH12" || u == "HH24")
        return Unit::Hour;
    if (u == "MI")
        return Unit::Minute;
    throw OracleError(1899, "bad precision specifier");
}

CivilTime civil(double days)
{
    if (!isOracleDate({days}))
        throw OracleError(1841, "(full) year must be between -4713 and +9999, and not be 0");
    return toCivil({days});
}

} // namespace

std::string DateFormat::format(double days, std::string_view mask)
{
    const CivilTime t = civil(days);
    bool fill = false;
    std::string out;
    for (const MaskItem& item : parseMask(mask)) {
        switch (item.element) {
        case Element::Year4: out += number(t.year, 4, fill); break;
        case Element::Year3: out += number(t.year % 1000, 3, fill); break;
        case Element::Year2:
        case Element::RoundYear2: out += number(t.year % 100, 2, fill); break;
        case Element::Year1: out += number(t.year % 10, 1, fill); break;
        case Element::Month: out += number(t.month, 2, fill); break;
        case Element::Day: out += number(t.day, 2, fill); break;
        case Element::DayOfYear: out += number(dayOfYear(t), 3, fill); break;
        case Element::Hour24: out += number(t.hour, 2, fill); break;
        case Element::Hour12: out += number(t.hour % 12 == 0 ? 12 : t.hour % 12, 2, fill); break;
        case Element::Minute: out += number(t.minute, 2, fill); break;
        case Element::Second: out += number(t.second, 2, fill); break;
        case Element::Meridian: {
            const bool dotted = item.literal.size() == 4;
            out += t.hour < 12 ? (dotted ? "A.M." : "AM") : (dotted ? "P.M." : "PM");
            break;
        }
        case Element::FillMode: fill = !fill; break;
        case Element::Literal: out += item.literal; break;
        }
    }
    return out;
}

double DateFormat::parse(std::string_view text, std::string_view mask)
{
    const CivilTime now = toCivil(localNow());
    CivilTime t{now.year, now.month, 1, 0, 0, 0};
    std::optional<int> dayInYear;
    std::optional<bool> pm;
    bool twelveHour = false;
    Reader reader(text);
    for (const MaskItem& item : parseMask(mask)) {
        // Text that stops where the time of day would start means midnight, as in Oracle.
        if (isTimeOfDay(item.element) && reader.atEndAfterSeparators())
            break;
        std::size_t digits = 0;
        switch (item.element) {
        case Element::Year4: t.year = reader.number(4); break;
        case Element::Year3: t.year = now.year - now.year % 1000 + reader.number(3); break;
        case Element::Year2: t.year = now.year - now.year % 100 + reader.number(2); break;
        case Element::Year1: t.year = now.year - now.year % 10 + reader.number(1); break;
        case Element::RoundYear2: {
            const int year = reader.number(4, &digits);
            if (digits > 2) {
                t.year = year;
                break;
            }
            // Two digits name the year nearest to the current one (the RR window).
            int century = now.year / 100;
            if (year < 50 && now.year % 100 >= 50)
                ++century;
            else if (year >= 50 && now.year % 100 < 50)
                --century;
            t.year = century * 100 + year;
            break;
        }
        case Element::Month: t.month = reader.number(2); break;
        case Element::Day: t.day = reader.number(2); break;
        case Element::DayOfYear: dayInYear = reader.number(3); break;
        case Element::Hour24: t.hour = reader.number(2); break;
        case Element::Hour12:
            t.hour = reader.number(2);
            twelveHour = true;
            break;
        case Element::Minute: t.minute = reader.number(2); break;
        case Element::Second: t.second = reader.number(2); break;
        case Element::Meridian: {
            bool afternoon = false;
            if (!reader.meridian(afternoon))
                throw OracleError(1855, "AM/A.M. or PM/P.M. required");
            pm = afternoon;
            break;
        }
        case Element::FillMode: break;
        case Element::Literal:
            if (isAlnum(item.literal.front()))
                reader.expect(item.literal);
            else
                reader.skipSeparators();
            break;
        }
    }
    if (!reader.atEnd())
        throw OracleError(1830, "date format picture ends before converting entire input string");

    if (t.year == 0)
        throw OracleError(1841, "(full) year must be between -4713 and +9999, and not be 0");
    if (twelveHour) {
        if (t.hour < 1 || t.hour > 12)
            throw OracleError(1849, "hour must be between 1 and 12");
        t.hour = t.hour % 12 + (pm.value_or(false) ? 12 : 0);
    }
    if (dayInYear) {
        const int length = daysInMonth(t.year, 2) == 29 ? 366 : 365;
        if (*dayInYear < 1 || *dayInYear > length)
            throw OracleError(1848, "day of year must be between 1 and 365 (366 for leap year)");
        const CivilTime day = toCivil({toDateTime({t.year, 1, 1}).days + *dayInYear - 1});
        t.month = day.month;
        t.day = day.day;
    }
    if (t.month < 1 || t.month > 12)
        throw OracleError(1843, "not a valid month");
    if (t.day < 1 || t.day > daysInMonth(t.year, t.month))
        throw OracleError(1847, "day of month must be between 1 and last day of month");
    if (t.hour > 23)
        throw OracleError(1850, "hour must be between 0 and 23");
    if (t.minute > 59)
        throw OracleError(1851, "minutes must be between 0 and 59");
    if (t.second > 59)
        throw OracleError(1852, "seconds must be between 0 and 59");
    return toDateTime(t).days;
}

double DateFormat::truncate(double days, std::string_view unitText)
{
    const Unit unit = unitOf(unitText);
    CivilTime t = civil(days);
    switch (unit) {
    case Unit::Year: t.month = 1; [[fallthrough]];
    case Unit::Month: t.day = 1; [[fallthrough]];
    case Unit::Day: t.hour = 0; [[fallthrough]];
    case Unit::Hour: t.minute = 0; [[fallthrough]];
    case Unit::Minute: t.second = 0; break;
    case Unit::Quarter: t = {t.year, (t.month - 1) / 3 * 3 + 1, 1}; break;
    }
    return toDateTime(t).days;
}

double DateFormat::round(double days, std::string_view unitText)
{
    const Unit unit = unitOf(unitText);
    const CivilTime t = civil(days);
    switch (unit) {
    case Unit::Day: return truncate(days, "DD") + (t.hour >= 12 ? 1 : 0);
    case Unit::Hour: return truncate(days, "HH") + (t.minute >= 30 ? 1.0 / 24 : 0);
    case Unit::Minute: return truncate(days, "MI") + (t.second >= 30 ? 1.0 / 1440 : 0);
    case Unit::Month: {
        if (t.day < 16)
            return truncate(days, "MM");
        return toDateTime({t.month == 12 ? t.year + 1 : t.year, t.month % 12 + 1, 1}).days;
    }
    case Unit::Quarter: {
        // Half way is the 16th of the quarter's second month.
        const int first = (t.month - 1) / 3 * 3 + 1;
        const bool up = t.month > first + 1 || (t.month == first + 1 && t.day >= 16);
        if (!up)
            return toDateTime({t.year, first, 1}).days;
        return first == 10 ? toDateTime({t.year + 1, 1, 1}).days : toDateTime({t.year, first + 3, 1}).days;
    }
    case Unit::Year: return toDateTime({t.month >= 7 ? t.year + 1 : t.year, 1, 1}).days;
    }
    return days;
}

} // namespace zorva::erpdb::sql
