#pragma once

#include "ui/DataTableView.h"

namespace zorva::ui {

// The toolkit's own data grid: a data-bound table view with a selected column that
// keyboard handling can move. Windows recognise data grids by this class
// (qobject_cast<DataGrid*>); other grids (DataTableView, plain views) count as ordinary
// controls.
class DataGrid : public DataTableView {
    Q_OBJECT
public:
    DataGrid(QWidget* parent, const QString& name);

    // The column of the current cell; -1 without a model or current cell.
    int selectedColumn() const;
    // Keeps the current row (the first row when there is none). Columns outside the
    // model are ignored.
    void setSelectedColumn(int column);
};

}  // namespace zorva::ui
