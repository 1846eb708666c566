#pragma once

#include <QString>
#include <QStringList>

namespace zorva::db {

// Statements that windows filter or reorder at run time carry two comment lines: a filter
// is written after the WHERE marker and an ordering after the ORDER BY marker.
inline constexpr QLatin1String kWhereMarker("/* Clausula WHERE */");
inline constexpr QLatin1String kOrderByMarker("/* Clausula ORDER BY */");

// The statement `lines` ordered ascending by `fieldName`, replacing the ordering it had:
// everything from the last line (the first line excepted) that holds the ORDER BY marker
// is dropped; a statement without one gets the WHERE marker first. Then the ORDER BY
// marker and `ORDER BY "fieldName"` follow, with any double quote of the name doubled,
// so the name can only ever be read as one quoted identifier.
QStringList orderedByField(QStringList lines, const QString& fieldName);

}  // namespace zorva::db
