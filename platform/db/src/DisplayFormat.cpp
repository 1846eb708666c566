/*
 * Turns numbers and day numbers into display text under a FormatSettings. FormatFloat splits a
 * pattern on unquoted ';' into positive, negative and zero sections, parses the chosen one into a
 * Section, rounds the magnitude with roundedMagnitude and hands both to render. FormatDateTime
 * rejects day numbers outside years 1 to 9999, decode splits the rest into a date and a time of
 * day, and DateTimeWriter walks the pattern token by token, recursing into the settings' own date
 * and time formats for 'c', 't' and 'ddddd'. Non-finite numbers print as NAN, INF or -INF, and
 * out-of-range dates print as empty text.
 */
#include "db/DisplayFormat.h"

#include "core/DayNumber.h"
#include "core/DecimalDigits.h"

#include <QDate>
#include <QLocale>

#include <charconv>
#include <cmath>

namespace zorva::db {

namespace {

// An absolute value as decimal digits: integer part without leading zeros, fraction part.
struct Decimal {
    QString integer;
    QString fraction;

    // By the struct's own rule a value below 1 has an empty integer part, so an empty fraction as
    // well means rounding left nothing, as 0.004 at two decimals.
    bool isZero() const { return integer.isEmpty() && fraction.isEmpty(); }
};

// The magnitude's shortest decimal form rounded half away from zero to `decimals`: the
// value the user sees, so 2.675 rounds as 2.675 and not as its binary neighbour 2.67499999...
Decimal roundedMagnitude(double magnitude, int decimals)
{
    const core::DecimalDigits d = core::roundedHalfAwayFromZero(core::shortestDecimal(magnitude), decimals);
    return {QString::fromStdString(d.integerDigits()), QString::fromStdString(d.fractionDigits())};
}

// One section of a numeric pattern reduced to what render needs: digit counts from the '0' and '#'
// placeholders, whether ',' asked for grouping, and literal text sorted by where it stands
// relative to the placeholders.
struct Section {
    bool hasPlaceholders = false;
    bool grouping = false;
    // Counts the integer placeholders from the first '0' on, so "#0#" gives 2.
    int minIntegerDigits = 0;
    // minDecimals is the position of the last '0' after the point and maxDecimals the count of all
    // placeholders there: ".0#0#" gives 3 and 4.
    int minDecimals = 0;
    int maxDecimals = 0;
    QString prefix;
    QString integerLiterals;
    QString fractionLiterals;
    QString suffix;
};

// Quote characters stay in the section text so parseSection can still find the literals, and an
// unclosed quote runs to the end. "a;b;" gives three sections, the last one empty.
QStringList splitSections(const QString& pattern)
{
    QStringList sections(1);
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
            // Skips the append below so the ';' itself is not kept.
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

// A ',' before the point switches grouping on wherever it stands, and one after the point is
// dropped. Every other character, or quoted run, becomes a literal tagged with the number of
// placeholders before it and whether it follows the point.
Section parseSection(const QString& text)
{
    Section s;
    struct Literal {
        QString text;
        int placeholdersBefore;
        bool afterPoint;
    };
    QList<Literal> literals;
    bool afterPoint = false;
    int placeholders = 0;
    int firstZero = -1;  // index among the integer placeholders
    int integerPlaceholders = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            ++placeholders;
            if (afterPoint) {
                ++s.maxDecimals;
                if (c == QLatin1Char('0'))
                    s.minDecimals = s.maxDecimals;
            } else {
                if (c == QLatin1Char('0') && firstZero < 0)
                    firstZero = integerPlaceholders;
                ++integerPlaceholders;
            }
        } else if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            if (!afterPoint)
                s.grouping = true;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            literals.append({text.mid(i + 1, stop - i - 1), placeholders, afterPoint});
            // i lands on the closing quote, and the loop's ++i steps past it.
            i = stop;
        } else {
            literals.append({QString(c), placeholders, afterPoint});
        }
    }
    s.hasPlaceholders = placeholders > 0;
    s.minIntegerDigits = firstZero < 0 ? 0 : integerPlaceholders - firstZero;
    // With "$#,##0.00 kg", "$" has no placeholder before it and becomes the prefix, and " kg"
    // follows all six and becomes the suffix. Literals between placeholders are not interleaved
    // with the digits: render prints them after the integer part or after the fraction. In a
    // section with no placeholders every literal passes the first test and lands in the prefix.
    for (const Literal& l : literals) {
        if (l.placeholdersBefore == 0)
            s.prefix += l.text;
        else if (l.placeholdersBefore == placeholders)
            s.suffix += l.text;
        else if (l.afterPoint)
            s.fractionLiterals += l.text;
        else
            s.integerLiterals += l.text;
    }
    return s;
}

// Puts the separator in front of each group of three counted from the right, so "1234567" with '.'
// becomes "1.234.567". A null separator, from a locale that groups with nothing, leaves the digits
// unchanged.
QString grouped(const QString& digits, QChar separator)
{
    if (separator.isNull())
        return digits;
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

QString render(const Section& s, const Decimal& d, bool minus, const FormatSettings& settings)
{
    QString out = minus ? QStringLiteral("-") : QString();
    out += s.prefix;
    // A section with no placeholders prints only its literals, and the number itself does not
    // appear.
    if (s.hasPlaceholders) {
        QString integer = d.integer;
        // Zero-pads up to the section's minimum, so with "000" the digits "7" print as "007".
        if (integer.size() < s.minIntegerDigits)
            integer.prepend(QString(s.minIntegerDigits - integer.size(), QLatin1Char('0')));
        out += s.grouping ? grouped(integer, settings.thousandSeparator) : integer;
        out += s.integerLiterals;
        QString fraction = d.fraction;
        // Trailing zeros are kept only up to the '0' places. With minDecimals 1, the fraction "50"
        // becomes "5".
        while (fraction.size() > s.minDecimals && fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        if (fraction.size() < s.minDecimals)
            fraction += QString(s.minDecimals - fraction.size(), QLatin1Char('0'));
        // No separator when no fraction digits remain, so "0.##" prints 3, not "3,".
        if (!fraction.isEmpty())
            out += settings.decimalSeparator + fraction;
        out += s.fractionLiterals;
    }
    out += s.suffix;
    return out;
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

}  // namespace

// std::to_chars general with 15 significant digits picks fixed or scientific form. The exponent is
// then rewritten as 'E' followed by a plain integer, so "1.5e+20" becomes "1,5E20" under a ','
// decimal separator.
QString FormatGeneral(double value, const FormatSettings& settings)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // Handled apart so that -0.0 prints "0" and not the "-0" that to_chars would give.
    if (value == 0)
        return QStringLiteral("0");
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    const QString text = QString::fromLatin1(buf, result.ptr - buf);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString mantissa = e < 0 ? text : text.left(e);
    mantissa.replace(QLatin1Char('.'), settings.decimalSeparator);
    if (e < 0)
        return mantissa;
    const int exponent = text.mid(e + 1).toInt();
    return mantissa + QLatin1Char('E') + QString::number(exponent);
}

QString FormatFloat(const QString& pattern, double value, const FormatSettings& settings)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (pattern.isEmpty())
        return FormatGeneral(value, settings);

    const QStringList texts = splitSections(pattern);
    // An empty negative or zero section means "as the positive one".
    const Section positive = parseSection(texts[0]);
    // An empty second or third section counts as absent.
    const bool hasNegative = texts.size() >= 2 && !texts[1].isEmpty();
    const bool hasZero = texts.size() >= 3 && !texts[2].isEmpty();

    const bool negative = value < 0;
    const Section section = negative && hasNegative ? parseSection(texts[1]) : positive;
    // The magnitude is rounded to the decimals of the section that will print it, so a negative
    // section sets its own precision.
    const Decimal d = roundedMagnitude(std::fabs(value), section.maxDecimals);
    // The zero section is chosen after rounding: with "0.00;;nil", 0.004 prints "nil".
    if (d.isZero()) {
        // The sign follows the printed value: no "-0,000" for a tiny negative.
        return render(hasZero ? parseSection(texts[2]) : positive, Decimal{}, false, settings);
    }
    // Only when there is no negative section does the positive one get a leading '-'. A negative
    // section prints the bare magnitude, so it must carry its own sign or brackets, as "(0.00)".
    return render(section, d, negative && !hasNegative, settings);
}

namespace {

// The calendar date and time of day of a day number. hasTime is false exactly at midnight, which
// makes 'c' print the date alone.
struct Decoded {
    QDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
    bool hasTime = false;
};

// core::splitDayNumber gives the date and the milliseconds since midnight; for example 45296789 ms
// become 12:34:56.789.
Decoded decode(double dayNumber)
{
    const core::DayAndTime split = core::splitDayNumber(dayNumber);
    const qint64 ms = split.msecsSinceMidnight;
    Decoded d;
    d.date = split.date;
    d.hasTime = ms != 0;
    d.hour = static_cast<int>(ms / 3'600'000);
    d.minute = static_cast<int>(ms / 60'000 % 60);
    d.second = static_cast<int>(ms / 1000 % 60);
    d.msec = static_cast<int>(ms % 1000);
    return d;
}

QString padded(int value, int width)
{
    // padded(7, 2) gives "07"; longer numbers are not cut.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Uses the settings' list entry when it has one at index, and otherwise asks the C locale through
// the given QLocale member. fallbackIndex is separate because QLocale numbers days from Monday as
// 1, while the day lists start at Sunday.
QString nameOf(const QStringList& names, int index, const QLocale& fallback,
               QString (QLocale::*name)(int, QLocale::FormatType) const, int fallbackIndex, QLocale::FormatType type)
{
    if (index >= 0 && index < names.size())
        return names[index];
    return (fallback.*name)(fallbackIndex, type);
}

bool usesTwelveHourClock(const QString& pattern)
{
    const QString lower = pattern.toLower();
    // One marker anywhere switches the whole pattern to a 12-hour clock, so "hh:nn am/pm" prints
    // 13:05 as "01:05 pm".
    return lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p"));
}

// Holds references to the decoded value and the settings, so it must not outlive them.
// FormatDateTime builds it from a temporary and uses it within the same expression.
class DateTimeWriter {
public:
    DateTimeWriter(const Decoded& value, const FormatSettings& settings) : m_value(value), m_settings(settings) {}

    // depth stops a format setting that names itself ("c" inside the short date format).
    QString write(const QString& pattern, int depth = 0) const
    {
        QString out;
        const bool twelveHour = usesTwelveHourClock(pattern);
        QChar lastToken;
        qsizetype i = 0;
        auto runOf = [&](QChar letter) {
            qsizetype n = 0;
            // Compares case-insensitively, so "Dddd" is a run of four.
            while (i + n < pattern.size() && pattern[i + n].toLower() == letter)
                ++n;
            return static_cast<int>(n);
        };
        while (i < pattern.size()) {
            const QChar c = pattern[i];
            QChar token = c.toLower();
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                const qsizetype end = pattern.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? pattern.size() : end;
                out += pattern.mid(i + 1, stop - i - 1);
                i = stop + 1;
                continue;
            }
            // Non-letters are taken one character at a time.
            const int n = token.isLetter() ? runOf(token) : 1;
            // An "m" run right after an hour token means minutes, as in "hh:mm". 'n' always does.
            if (token == QLatin1Char('m') && lastToken == QLatin1Char('h'))
                token = QLatin1Char('n');
            // Separators, quoted text and non-ASCII letters leave lastToken unchanged, so "h:m"
            // and "h' h 'm" still read the "m" as minutes.
            if (token.isLetter() && token.unicode() < 128)
                lastToken = token;
            if (token == QLatin1Char('d')) {
                out += day(n, depth);
            } else if (token == QLatin1Char('m')) {
                out += month(n);
            } else if (token == QLatin1Char('y')) {
                // "y" and "yy" give the last two digits and three or more letters give four, so
                // year 5 prints "05" or "0005".
                out += n <= 2 ? padded(m_value.date.year() % 100, 2) : padded(m_value.date.year(), 4);
            } else if (token == QLatin1Char('h')) {
                int hour = m_value.hour;
                if (twelveHour) {
                    hour %= 12;
                    // Both midnight and noon show as 12 on the 12-hour clock.
                    if (hour == 0)
                        hour = 12;
                }
                out += n == 1 ? QString::number(hour) : padded(hour, 2);
            } else if (token == QLatin1Char('n')) {
                out += n == 1 ? QString::number(m_value.minute) : padded(m_value.minute, 2);
            } else if (token == QLatin1Char('s')) {
                out += n == 1 ? QString::number(m_value.second) : padded(m_value.second, 2);
            } else if (token == QLatin1Char('z')) {
                out += n == 1 ? QString::number(m_value.msec) : padded(m_value.msec, 3);
            } else if (token == QLatin1Char('a') && marker(pattern, i, out)) {
                // marker has already moved i past the marker; an 'a' that starts none falls
                // through to the literal branch instead.
                continue;
            } else if (token == QLatin1Char('c') && depth < 2) {
                out += write(m_settings.shortDateFormat, depth + 1);
                if (m_value.hasTime)
                    out += QLatin1Char(' ') + write(m_settings.longTimeFormat, depth + 1);
            } else if (token == QLatin1Char('t') && depth < 2) {
                // "t" selects the short time format; "tt" or longer selects the long one.
                out += write(n == 1 ? m_settings.shortTimeFormat : m_settings.longTimeFormat, depth + 1);
            } else if (c == QLatin1Char('/')) {
                // '/' and ':' come from the settings, so "dd/mm/yyyy" follows the locale's date
                // separator.
                out += m_settings.dateSeparator;
            } else if (c == QLatin1Char(':')) {
                out += m_settings.timeSeparator;
            } else {
                // Any other run is copied as written, letters included.
                out += pattern.mid(i, n);
            }
            i += n;
        }
        return out;
    }

private:
    QString day(int n, int depth) const
    {
        // QDate numbers the days from Monday as 1 to Sunday as 7, so % 7 turns Sunday into the 0
        // that the Sunday-first name lists need.
        const int dow = m_value.date.dayOfWeek() % 7;  // 0 = Sunday
        const QLocale c = QLocale::c();
        switch (n) {
        case 1:
            return QString::number(m_value.date.day());
        case 2:
            return padded(m_value.date.day(), 2);
        case 3:
            return nameOf(m_settings.shortDayNames, dow, c, &QLocale::dayName, m_value.date.dayOfWeek(),
                          QLocale::ShortFormat);
        case 4:
            return nameOf(m_settings.longDayNames, dow, c, &QLocale::dayName, m_value.date.dayOfWeek(),
                          QLocale::LongFormat);
        default:
            // Five or more 'd's expand to the short date format while the depth allows.
            return depth < 2 ? write(m_settings.shortDateFormat, depth + 1) : QString();
        }
    }

    QString month(int n) const
    {
        const int m = m_value.date.month();
        const QLocale c = QLocale::c();
        switch (n) {
        case 1:
            return QString::number(m);
        case 2:
            return padded(m, 2);
        case 3:
            return nameOf(m_settings.shortMonthNames, m - 1, c, &QLocale::monthName, m, QLocale::ShortFormat);
        default:
            // Four or more 'm's print the long name.
            return nameOf(m_settings.longMonthNames, m - 1, c, &QLocale::monthName, m, QLocale::LongFormat);
        }
    }

    // "am/pm" and "a/p" print the half of the day in the case they are written in.
    bool marker(const QString& pattern, qsizetype& i, QString& out) const
    {
        const bool pm = m_value.hour >= 12;
        if (pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            // Keeps the case written in the pattern: at 15:00, "AM/PM" gives "PM" and "am/pm"
            // gives "pm".
            out += pattern.mid(pm ? i + 3 : i, 2);
            i += 5;
            return true;
        }
        if (pattern.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out += pattern[pm ? i + 2 : i];
            i += 3;
            return true;
        }
        return false;
    }

    const Decoded& m_value;
    const FormatSettings& m_settings;
};

}  // namespace

QString FormatDateTime(const QString& pattern, double dayNumber, const FormatSettings& settings)
{
    // Dates run from 01/01/0001 to 31/12/9999; any other number is no date (and a huge one
    // would not even fit the day count).
    static const QDate zero(1899, 12, 30);
    // first is negative, the days from the zero date back to 1 January of year 1. pastLast is one
    // past 31 December 9999, so any time on that last day still passes.
    static const double first = double(zero.daysTo(QDate(1, 1, 1)));
    static const double pastLast = double(zero.daysTo(QDate(9999, 12, 31)) + 1);
    // isfinite comes first because NaN fails every comparison and would otherwise slip through.
    if (!std::isfinite(dayNumber) || dayNumber < first || dayNumber >= pastLast)
        return QString();
    return DateTimeWriter(decode(dayNumber), settings).write(pattern);
}

}  // namespace zorva::db
