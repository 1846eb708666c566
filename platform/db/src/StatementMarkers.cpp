#include "db/StatementMarkers.h"

namespace zorva::db {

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
    if (marker >= 0)
        lines.erase(lines.begin() + marker, lines.end());
    else
        lines.append(QString(kWhereMarker));
    QString quoted = fieldName;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    lines.append(QString(kOrderByMarker));
    lines.append(QStringLiteral("ORDER BY \"%1\"").arg(quoted));
    return lines;
}

}  // namespace zorva::db
