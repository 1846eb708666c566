#pragma once

#include <QString>
#include <QTableView>

#include <memory>
#include <vector>

namespace zorva::db {
class DataSet;
class DataSource;
class QueryTableModel;
}  // namespace zorva::db

namespace zorva::ui {

class DataTableView;

// A column declared on a data-bound grid. It lives as long as its grid.
struct GridColumn {
    DataTableView* grid = nullptr;
    int index = 0;  // position in the grid, from 0
    QString fieldName;
    QString caption;  // empty: the field's DisplayLabel
    int width = 64;   // pixels
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// A table view over a dataset (normally a Query). Without declared columns it shows every
// field; with them, the declared fields in their order, with their captions, widths and
// title alignments. A click on a column title is reported with the column (bind it with
// Form::bind(grid, Event::OnTitleClick, "CliqueTitulo")). Rows are read as the view
// scrolls to them. The grid's current row and the dataset's cursor follow each other, so
// the record a user clicks is the dataset's current record and a record the code moves to
// is the grid's current row.
//
// This is the control suite's kind of grid: windows treat it as an ordinary control.
// DataGrid is the toolkit's own kind, which keyboard handling recognises.
class DataTableView : public QTableView {
    Q_OBJECT
public:
    DataTableView(QWidget* parent, const QString& name);
    ~DataTableView() override;

    // The grid reads the dataset through a model of its own; nullptr shows nothing.
    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const;

    GridColumn& addColumn(const QString& fieldName, const QString& caption, int width,
                          Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter);
    // Removes every declared column: the grid shows every field again until columns are
    // added anew (references to the removed columns become invalid).
    void clearColumns();
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    GridColumn& column(int index) const { return *m_columns.at(static_cast<size_t>(index)); }
    // The declared column showing `fieldName` (without regard to case); nullptr when none.
    GridColumn* columnByField(const QString& fieldName) const;

    // The field whose 0/1 values show as check boxes (see QueryTableModel::setCheckField).
    void setCheckField(const QString& fieldName);

    // Clicks the title of a declared column, as the user would.
    void clickTitle(int index);
    // Shows on the title of the declared column of `fieldName` that the rows are ordered by
    // it (the arrow of the direction); no column of that field: no indicator at all.
    void showSortIndicator(const QString& fieldName, bool descending);

signals:
    void titleClicked(zorva::ui::GridColumn* column);

private:
    void applyColumns();
    void applyWidths();
    void followCursor(int recNo);
    void moveCursorTo(int row);

    std::vector<std::unique_ptr<GridColumn>> m_columns;
    db::QueryTableModel* m_model = nullptr;
    std::unique_ptr<db::DataSource> m_cursor;  // tells the grid where the dataset's cursor is
};

}  // namespace zorva::ui
