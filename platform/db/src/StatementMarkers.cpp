/*
 * Edits SQL statements as text: it quotes identifiers, locates a keyword sequence outside
 * parentheses, quotes and comments, and rewrites a statement's ordering. orderedByField works on a
 * list of lines that carry marker lines, replacing everything from the last order marker onward.
 * toggledOrderByField works on one string: it uses findTopLevelClause to cut at the top-level
 * ORDER BY and flips the direction when the same field was already ascending.
 */
#include "db/StatementMarkers.h"

#include "SqlLexing.h"

namespace zorva::db {

namespace {

// The end of `words` when they stand at `at` (blanks between them may be any run of
// whitespace), as whole words; -1 otherwise.
qsizetype matchWords(const QString& text, qsizetype at, const QStringList& words)
{
    // A match must start a word: in "XORDER BY", no match is found at the 'O'.
    if (at > 0 && detail::isNameChar(text.at(at - 1)))
        return -1;
    qsizetype i = at;
    for (qsizetype w = 0; w < words.size(); ++w) {
        if (w > 0) {
            const qsizetype blanksFrom = i;
            while (i < text.size() && text.at(i).isSpace())
                ++i;
            // Consecutive words need at least one whitespace character between them, so "ORDERBY"
            // fails here.
            if (i == blanksFrom)
                return -1;
        }
        if (QStringView(text).mid(i, words.at(w).size()).compare(words.at(w), Qt::CaseInsensitive) != 0)
            return -1;
        i += words.at(w).size();
    }
    // A match must also end a word: "ORDER BYX" fails.
    return i < text.size() && detail::isNameChar(text.at(i)) ? -1 : i;
}

}  // namespace

// Doubles embedded quotes: a"b becomes "a""b".
QString quotedIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList orderedByField(QStringList lines, const QString& fieldName)
{
    // The first line is never taken for the marker: a window's ordering always follows
    // at least the SELECT line.
    qsizetype marker = -1;
    for (qsizetype i = lines.size() - 1; i >= 1; --i) {
        if (lines.at(i).contains(kOrderByMarker)) {
            marker = i;
            break;
        }
    }
    // Without a marker, a where marker is appended first. In both cases, the order marker and the
    // new ORDER BY line follow.
    if (marker >= 0)
        lines.erase(lines.begin() + marker, lines.end());
    else
        lines.append(QString(kWhereMarker));
    lines.append(QString(kOrderByMarker));
    lines.append(QStringLiteral("ORDER BY ") + quotedIdentifier(fieldName));
    return lines;
}

TextSpan findTopLevelClause(const QString& statement, QStringView words)
{
    const QStringList wordList = words.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (wordList.isEmpty())
        return {};
    int depth = 0;
    qsizetype i = 0;
    while (i < statement.size()) {
        // Quoted text and comments are skipped whole, so an ORDER BY inside a string or comment is
        // never found.
        if (const qsizetype past = detail::skipInert(statement, i); past != i) {
            i = past;
            continue;
        }
        const QChar c = statement.at(i);
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // An unbalanced ')' never drives depth below zero.
            depth = depth > 0 ? depth - 1 : 0;
        } else if (depth == 0) {
            if (const qsizetype end = matchWords(statement, i, wordList); end >= 0)
                return {i, end};
        }
        ++i;
    }
    return {};
}

QString toggledOrderByField(const QString& statement, const QString& fieldName)
{
    static const QLatin1String ascending(" ASC /* ORDER ASC */");
    static const QLatin1String descending(" DESC /* ORDER DESC */");
    const TextSpan ordering = findTopLevelClause(statement, u"ORDER BY");
    QString head = ordering.found() ? statement.left(ordering.start) : statement;
    const QString current = ordering.found() ? statement.mid(ordering.end).trimmed() : QString();
    while (!head.isEmpty() && head.back().isSpace())
        head.chop(1);
    const QString quoted = quotedIdentifier(fieldName);
    // The field counts as ascending when the old clause is just the quoted name, or that name
    // followed by the ASC suffix. Then DESC is written, otherwise ASC. From no ordering, repeated
    // toggles give ASC, then DESC, then ASC again; the search is case-insensitive, so it finds the
    // lowercase "order by" written here.
    const bool ascendingNow = current == quoted || current == quoted + ascending;
    return head + QStringLiteral("\norder by ") + quoted + (ascendingNow ? descending : ascending);
}

}  // namespace zorva::db
