/*
 * Finds where quoted literals, quoted names and comments end in SQL text, so scanners can step
 * over text in which keywords and parameters must not be recognised.
 */
#include "SqlLexing.h"

namespace zorva::db::detail {

namespace {

// Starts on the opening quote and returns the index just past the closing one. A doubled quote is
// an escaped quote, so in 'it''s' the scan steps over '' and stops after the final quote. With no
// closing quote, it returns sql.size().
qsizetype skipQuoted(const QString& sql, qsizetype from)
{
    const QChar quote = sql.at(from);
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql.at(i) == quote) {
            if (i + 1 < sql.size() && sql.at(i + 1) == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

}  // namespace

qsizetype skipInert(const QString& sql, qsizetype from)
{
    const qsizetype n = sql.size();
    if (from >= n)
        return from;
    const QChar c = sql.at(from);
    const QChar next = from + 1 < n ? sql.at(from + 1) : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        return skipQuoted(sql, from);
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), from);
        return end < 0 ? n : end + 1;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), from + 2);
        return end < 0 ? n : end + 2;
    }
    return from;
}

}  // namespace zorva::db::detail
