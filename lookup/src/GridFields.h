#pragma once

#include <QString>
#include <QStringList>

namespace zorva::db {
class DataSet;
}
namespace zorva::ui {
class DataTableView;
}

namespace zorva::lookup {

// Declares one column of `grid` per field of the open `data`, titled with the field's name
// (the `untitled` field with a blank title), leaving out the `hidden` names (compared
// without regard to case). The columns stay as they are when they would come out the same,
// so a reopening with the same fields keeps them.
void showQueryFields(ui::DataTableView& grid, const db::DataSet& data, const QStringList& hidden = {},
                     const QString& untitled = {});

}  // namespace zorva::lookup
