#include "core/DayNumber.h"

#include <cmath>

namespace zorva::core {

double dayNumber(const QDateTime& dateTime)
{
    return dayNumber(dateTime.date()) + dateTime.time().msecsSinceStartOfDay() / static_cast<double>(kMsecsPerDay);
}

QDate dateOf(double dayNumber)
{
    return dayZero().addDays(static_cast<qint64>(std::floor(dayNumber)));
}

DayAndTime splitDayNumber(double dayNumber)
{
    qint64 day = static_cast<qint64>(std::trunc(dayNumber));
    qint64 ms = std::llround(std::fabs(dayNumber - static_cast<double>(day)) * kMsecsPerDay);
    if (ms >= kMsecsPerDay) {
        if (dayNumber >= 0) {
            ++day;
            ms = 0;
        } else {
            ms = kMsecsPerDay - 1;
        }
    }
    return {dayZero().addDays(day), ms};
}

}  // namespace zorva::core
