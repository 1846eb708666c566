#pragma once

#include <QString>

namespace zorva::db::detail {

// A character that continues a name or a keyword.
inline bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Where the text that cannot hold SQL keywords or parameters ends: when a '...' literal, a
// "..." name, a -- comment or a /* */ comment starts at `from`, the index just past it
// (a doubled quote stays inside; an unterminated one lasts to the end of the text);
// otherwise `from` itself.
qsizetype skipInert(const QString& sql, qsizetype from);

}  // namespace zorva::db::detail
