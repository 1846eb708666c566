#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zorva::db {

// Statements that windows filter or reorder at run time carry two comment lines: a filter
// is written after the WHERE marker and an ordering after the ORDER BY marker.
inline constexpr QLatin1String kWhereMarker("/* Clausula WHERE */");
inline constexpr QLatin1String kOrderByMarker("/* Clausula ORDER BY */");

// `name` as one double-quoted identifier, any double quote inside it doubled, so that no
// name can end the identifier early.
QString quotedIdentifier(const QString& name);

// The statement `lines` ordered ascending by `fieldName`, replacing the ordering it had:
// everything from the last line (the first line excepted) that holds the ORDER BY marker
// is dropped; a statement without one gets the WHERE marker first. Then the ORDER BY
// marker and `ORDER BY "fieldName"` follow, with any double quote of the name doubled,
// so the name can only ever be read as one quoted identifier.
QStringList orderedByField(QStringList lines, const QString& fieldName);

// A stretch of a statement's text: [start, end). start is -1 when nothing was found.
struct TextSpan {
    qsizetype start = -1;
    qsizetype end = -1;
    bool found() const { return start >= 0; }
};

// The first place where the clause keyword `words` ("WHERE", "ORDER BY": words apart by
// blanks) stands at the top level of `statement`: as whole words, in any case, with any
// blanks or line breaks between them, outside parentheses, literals, quoted names and
// comments. So a subquery's ordering or a window clause (OVER (ORDER BY ...)) is never
// taken for the statement's own.
TextSpan findTopLevelClause(const QString& statement, QStringView words);

// The statement reordered by `fieldName` for a title click that toggles the direction:
// the top-level ordering (ORDER BY to the end) is replaced by
//     order by "fieldName" ASC /* ORDER ASC */
// or, when the statement is already ordered that way (or by "fieldName" alone, which is
// ascending too), by the same with DESC /* ORDER DESC */. Everything before the ordering
// (the filter included) is kept as it was; the ordering starts on a line of its own, so a
// trailing line comment cannot swallow it.
QString toggledOrderByField(const QString& statement, const QString& fieldName);

}  // namespace zorva::db
