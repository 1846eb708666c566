#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace zorva::db {

// How numbers and dates are turned into text: separators, the date and time formats and
// the day and month names. One process-wide instance, taken from the system locale the
// first time it is read; the module sets its short date format at load, tests set theirs.
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('/');  // what '/' prints in a date format
    QChar timeSeparator = QLatin1Char(':');  // what ':' prints in a date format
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QStringList shortMonthNames;  // 12 names, January first
    QStringList longMonthNames;
    QStringList shortDayNames;  // 7 names, Sunday first
    QStringList longDayNames;

    // Separators and names of the locale; the date and time formats keep the defaults above.
    static FormatSettings fromLocale(const QLocale& locale);

    // The process-wide settings (a copy: cheap, and safe to keep).
    static FormatSettings current();
    static void setCurrent(const FormatSettings& settings);
};

}  // namespace zorva::db
