/*
 * Holds the lines of a SQL text in a QStringList and calls m_onChange, when one is set, after
 * every change. This includes Clear on an already empty list and assignments that leave the text
 * the same.
 */
#include "db/SqlLines.h"

#include "TextLines.h"
#include "db/DatabaseError.h"

namespace zorva::db {

const QString& SqlLines::Strings(int index) const
{
    checkIndex(index, Count() - 1);
    return m_lines.at(index);
}

void SqlLines::Add(const QString& line)
{
    m_lines.append(line);
    changed();
}

void SqlLines::Insert(int index, const QString& line)
{
    // Count() itself is accepted here, which inserts at the end.
    checkIndex(index, Count());
    m_lines.insert(index, line);
    changed();
}

void SqlLines::Delete(int index)
{
    checkIndex(index, Count() - 1);
    m_lines.removeAt(index);
    changed();
}

void SqlLines::Clear()
{
    m_lines.clear();
    changed();
}

void SqlLines::SetStrings(int index, const QString& line)
{
    checkIndex(index, Count() - 1);
    m_lines[index] = line;
    changed();
}

void SqlLines::SetLines(const QStringList& lines)
{
    m_lines = lines;
    changed();
}

void SqlLines::SetText(const QString& text)
{
    SetLines(detail::splitLines(text));
}

// Throws DatabaseError when index is outside [0, last]. On an empty list, Count() - 1 is -1, so
// every read, replace or delete throws.
void SqlLines::checkIndex(int index, int last) const
{
    if (index < 0 || index > last)
        throw DatabaseError(QStringLiteral("Índice de linha fora dos limites (%1)").arg(index));
}

void SqlLines::changed()
{
    if (m_onChange)
        m_onChange();
}

}  // namespace zorva::db
