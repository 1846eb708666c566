/*
 * Sets a grid's columns from a data set's fields, skipping hidden names (compared without case)
 * and giving the untitled field a blank title and a narrow width. When the grid already has
 * exactly those columns, in order and with the same titles, it is left as it is, so repeated
 * reopens do not rebuild it.
 */
#include "GridFields.h"

#include <db/DataSet.h>
#include <ui/DataTableView.h>

namespace zorva::lookup {

void showQueryFields(ui::DataTableView& grid, const db::DataSet& data, const QStringList& hidden,
                     const QString& untitled)
{
    // A blank title: an empty one would show the field's name.
    const auto titleOf = [&](const QString& name) { return name == untitled ? QStringLiteral(" ") : name; };
    QStringList wanted;
    for (int i = 0; i < data.FieldCount(); ++i)
        if (!hidden.contains(data.Fields(i).FieldName(), Qt::CaseInsensitive))
            wanted << data.Fields(i).FieldName();
    // The grid is unchanged only if both the count and every field name and title match in order.
    bool same = grid.columnCount() == wanted.size();
    for (int i = 0; same && i < grid.columnCount(); ++i)
        same = grid.column(i).fieldName == wanted.at(i) && grid.column(i).caption == titleOf(wanted.at(i));
    if (same)
        return;
    grid.clearColumns();
    for (const QString& name : wanted)
        grid.addColumn(name, titleOf(name), name == untitled ? 41 : 100);
}

}  // namespace zorva::lookup
