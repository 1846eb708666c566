/*
 * Walks the SQL once. skipInert jumps over text that can hold no parameter, "::" and ":=" pairs
 * are skipped, and each ":name" is collected the first time it is seen.
 */
#include "ParameterScanner.h"

#include "SqlLexing.h"

namespace zorva::db::detail {

QStringList scanParameterNames(const QString& sql)
{
    QStringList names;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (const qsizetype past = skipInert(sql, i); past != i) {
            i = past;
        } else if (c == QLatin1Char(':') && (next == QLatin1Char(':') || next == QLatin1Char('='))) {
            // Both characters are skipped so the second colon cannot start a name: "a::b" yields
            // no parameter.
            i += 2;
        } else if (c == QLatin1Char(':') && isNameChar(next)) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql.at(end)))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                names.append(name);
            i = end;
        } else {
            ++i;
        }
    }
    return names;
}

}  // namespace zorva::db::detail
