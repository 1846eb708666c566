#include "erpdb/Calendar.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace zorva::erpdb {
namespace {

// Days from 1970-01-01 to y-m-d (Howard Hinnant's algorithm).
long long daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr long long kEpochOffset = 25569; // days from 30/12/1899 to 01/01/1970

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

} // namespace

DateTime toDateTime(const CivilTime& t)
{
    const long long day = daysFromCivil(t.year, t.month, t.day) + kEpochOffset;
    const double seconds = t.hour * 3600.0 + t.minute * 60.0 + t.second;
    return {static_cast<double>(day) + seconds / 86400.0};
}

bool isOracleDate(DateTime d)
{
    return d.days > -2500000.0 && d.days < 2958466.0; // NaN is outside too
}

CivilTime toCivil(DateTime d)
{
    // Whole seconds since the epoch day; floor keeps times before 1899 on the right day.
    const long long totalSeconds = std::llround(d.days * 86400.0);
    long long day = totalSeconds / 86400;
    long long secs = totalSeconds % 86400;
    if (secs < 0) {
        secs += 86400;
        --day;
    }
    CivilTime t;
    civilFromDays(day - kEpochOffset, t.year, t.month, t.day);
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

std::string formatDateTime(DateTime d)
{
    const CivilTime t = toCivil(d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                  t.minute, t.second);
    return buf;
}

std::optional<DateTime> parseDateTime(std::string_view text)
{
    CivilTime t;
    int consumed = 0;
    const std::string s(text);
    if (std::sscanf(s.c_str(), "%2d/%2d/%4d%n", &t.day, &t.month, &t.year, &consumed) != 3)
        return std::nullopt;
    std::string_view rest = std::string_view(s).substr(static_cast<size_t>(consumed));
    if (!rest.empty()) {
        int used = 0;
        const std::string r(rest);
        if (std::sscanf(r.c_str(), " %2d:%2d%n", &t.hour, &t.minute, &used) != 2)
            return std::nullopt;
        std::string_view tail = std::string_view(r).substr(static_cast<size_t>(used));
        if (!tail.empty()) {
            int usedSec = 0;
            const std::string tl(tail);
            if (std::sscanf(tl.c_str(), ":%2d%n", &t.second, &usedSec) != 1 ||
                static_cast<size_t>(usedSec) != tl.size())
                return std::nullopt;
        }
    }
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    return toDateTime(t);
}

DateTime localNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return toDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec});
}

} // namespace zorva::erpdb
