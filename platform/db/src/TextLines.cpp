/*
 * Splits text at CR LF, CR or LF, trying CR LF first so that it makes one break rather than two.
 */
#include "TextLines.h"

#include <QRegularExpression>

namespace zorva::db::detail {

QStringList splitLines(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace zorva::db::detail
