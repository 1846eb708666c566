/*
 * Shows a db data set in a table through a query model that is built on the first setDataSet call,
 * and keeps the declared grid columns and their widths applied to that model and header. The
 * view's current row and the data set's record number follow each other both ways. Selecting a row
 * moves the record through moveCursorTo, and the cursor's scrolled signal moves the selection
 * through followCursor. Rows are zero-based and record numbers one-based. Header clicks on
 * declared columns come out as titleClicked with that column.
 */
#include "ui/DataTableView.h"

#include "ui/Application.h"

#include <db/DataSource.h>
#include <db/QueryTableModel.h>

#include <QHeaderView>

namespace zorva::ui {

DataTableView::DataTableView(QWidget* parent, const QString& name) : QTableView(parent)
{
    setObjectName(name);
    horizontalHeader()->setSectionsClickable(true);
    // Header sections beyond the declared columns are ignored, because column(index) needs a
    // declared column.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < columnCount())
            clickTitle(section);
    });
}

DataTableView::~DataTableView() = default;

void DataTableView::setDataSet(db::DataSet* dataSet)
{
    // The model, the connections and the cursor are made only once; later calls only hand the new
    // data set to the existing model and cursor.
    if (!m_model) {
        m_model = new db::QueryTableModel(this);
        // applyColumns does nothing while m_model is null, so columns added before the first
        // setDataSet reach the model only here, before it is attached to the view.
        applyColumns();
        setModel(m_model);
        // The header makes its sections afresh whenever the query opens again.
        connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this, &DataTableView::applyWidths);
        // selectionModel() only exists once setModel has run, so this connection must come after
        // it.
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) { moveCursorTo(current.row()); });
        m_cursor = std::make_unique<db::DataSource>();
        connect(m_cursor.get(), &db::DataSource::scrolled, this, &DataTableView::followCursor);
    }
    m_model->setDataSet(dataSet);
    m_cursor->SetDataSet(dataSet);
}

void DataTableView::followCursor(int recNo)
{
    // Record numbers start at 1: record 1 is row 0. The current-row check stops the echo where
    // setCurrentIndex fires currentRowChanged, which calls moveCursorTo for the same record.
    const int row = recNo - 1;
    if (row < 0 || row >= m_model->rowCount() || currentIndex().row() == row)
        return;
    // Keeps the current column while changing rows, or uses column 0 when nothing is current yet.
    setCurrentIndex(m_model->index(row, currentIndex().isValid() ? currentIndex().column() : 0));
}

void DataTableView::moveCursorTo(int row)
{
    db::DataSet* data = dataSet();
    // Does nothing without an open data set, and skips the move when the record is already
    // current, which ends the loop back from followCursor.
    if (row < 0 || !data || !data->Active() || data->RecNo() == row + 1)
        return;
    // Moving posts a record being edited, which may fail: reported as any handler's failure.
    Application::instance().Dispatch(this, [data, row] { data->SetRecNo(row + 1); });
}

db::DataSet* DataTableView::dataSet() const
{
    // Null until the first setDataSet has built the model.
    return m_model ? m_model->dataSet() : nullptr;
}

GridColumn& DataTableView::addColumn(const QString& fieldName, const QString& caption, int width,
                                     Qt::Alignment titleAlignment)
{
    auto column = std::make_unique<GridColumn>();
    column->grid = this;
    // The index is the column's position when it is added, so it matches the header section it
    // will occupy.
    column->index = columnCount();
    column->fieldName = fieldName;
    column->caption = caption;
    column->width = width;
    column->titleAlignment = titleAlignment;
    m_columns.push_back(std::move(column));
    applyColumns();
    // The reference stays valid while the column is kept, since the vector owns it through a
    // unique_ptr; clearColumns destroys it.
    return *m_columns.back();
}

void DataTableView::clearColumns()
{
    m_columns.clear();
    applyColumns();
}

GridColumn* DataTableView::columnByField(const QString& fieldName) const
{
    // The comparison ignores case, and the first match wins when two columns share a field name.
    for (const auto& column : m_columns)
        if (column->fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return column.get();
    return nullptr;
}

void DataTableView::setCheckField(const QString& fieldName)
{
    // Before the first setDataSet there is no model, so the call does nothing and the field is not
    // kept for later.
    if (m_model)
        m_model->setCheckField(fieldName);
}

void DataTableView::showSortIndicator(const QString& fieldName, bool descending)
{
    const GridColumn* sorted = columnByField(fieldName);
    // A field with no declared column hides the indicator instead of leaving it on another column.
    horizontalHeader()->setSortIndicatorShown(sorted != nullptr);
    if (sorted)
        horizontalHeader()->setSortIndicator(sorted->index, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void DataTableView::clickTitle(int index)
{
    emit titleClicked(&column(index));
}

void DataTableView::applyColumns()
{
    if (!m_model)
        return;
    // The model always gets the whole declared list, in the order the columns were added.
    std::vector<db::QueryTableModel::Column> declared;
    for (const auto& column : m_columns)
        declared.push_back({column->fieldName, column->caption, column->titleAlignment});
    m_model->setColumns(std::move(declared));
}

void DataTableView::applyWidths()
{
    // Columns whose section the header has not made yet are skipped; this runs again whenever the
    // section count changes.
    for (const auto& column : m_columns)
        if (column->index < horizontalHeader()->count())
            horizontalHeader()->resizeSection(column->index, column->width);
}

}  // namespace zorva::ui
