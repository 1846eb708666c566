#include "ui/DataGrid.h"

#include <QAbstractItemModel>

namespace zorva::ui {

DataGrid::DataGrid(QWidget* parent, const QString& name) : DataTableView(parent, name)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int DataGrid::selectedColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

void DataGrid::setSelectedColumn(int column)
{
    QAbstractItemModel* data = model();
    if (!data || column < 0 || column >= data->columnCount() || data->rowCount() == 0)
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    setCurrentIndex(data->index(row, column));
}

}  // namespace zorva::ui
