/*
 * Builds the separators and the month and day names for display formatting from a QLocale. It also
 * keeps one process-wide current copy behind a mutex. current() builds that copy from the system
 * locale on first use unless setCurrent() set one earlier, and it returns a copy, so a later
 * setCurrent does not change settings already handed out.
 */
#include "db/FormatSettings.h"

#include <mutex>
#include <optional>

namespace zorva::db {

namespace {

std::mutex g_mutex;
std::optional<FormatSettings> g_current;

QStringList names(const QLocale& locale, int count, QString (QLocale::*name)(int, QLocale::FormatType) const,
                  QLocale::FormatType type)
{
    QStringList result;
    for (int i = 1; i <= count; ++i)
        result << (locale.*name)(i, type);
    return result;
}

QStringList sundayFirst(QStringList mondayFirst)
{
    // Moves Sunday from the end to the front: Mon..Sun becomes Sun, Mon..Sat.
    mondayFirst.prepend(mondayFirst.takeLast());
    return mondayFirst;
}

}  // namespace

FormatSettings FormatSettings::fromLocale(const QLocale& locale)
{
    FormatSettings s;
    // Only the first character of the locale's decimal point string is kept.
    s.decimalSeparator = locale.decimalPoint().at(0);
    // Some locales group with a space or none at all; keep what the locale says.
    const QString group = locale.groupSeparator();
    s.thousandSeparator = group.isEmpty() ? QChar() : group.at(0);
    s.shortMonthNames = names(locale, 12, &QLocale::monthName, QLocale::ShortFormat);
    s.longMonthNames = names(locale, 12, &QLocale::monthName, QLocale::LongFormat);
    // QLocale numbers the days from Monday (1) to Sunday (7).
    s.shortDayNames = sundayFirst(names(locale, 7, &QLocale::dayName, QLocale::ShortFormat));
    s.longDayNames = sundayFirst(names(locale, 7, &QLocale::dayName, QLocale::LongFormat));
    return s;
}

FormatSettings FormatSettings::current()
{
    std::lock_guard lock(g_mutex);
    if (!g_current)
        g_current = fromLocale(QLocale::system());
    return *g_current;
}

void FormatSettings::setCurrent(const FormatSettings& settings)
{
    std::lock_guard lock(g_mutex);
    g_current = settings;
}

}  // namespace zorva::db
