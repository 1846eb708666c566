#include "ui/DataTableView.h"

#include <db/QueryTableModel.h>

#include <QHeaderView>

namespace zorva::ui {

DataTableView::DataTableView(QWidget* parent, const QString& name) : QTableView(parent)
{
    setObjectName(name);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < columnCount())
            clickTitle(section);
    });
}

DataTableView::~DataTableView() = default;

void DataTableView::setDataSet(db::DataSet* dataSet)
{
    if (!m_model) {
        m_model = new db::QueryTableModel(this);
        applyColumns();
        setModel(m_model);
        // The header makes its sections afresh whenever the query opens again.
        connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this, &DataTableView::applyWidths);
    }
    m_model->setDataSet(dataSet);
}

db::DataSet* DataTableView::dataSet() const
{
    return m_model ? m_model->dataSet() : nullptr;
}

GridColumn& DataTableView::addColumn(const QString& fieldName, const QString& caption, int width,
                                     Qt::Alignment titleAlignment)
{
    auto column = std::make_unique<GridColumn>();
    column->grid = this;
    column->index = columnCount();
    column->fieldName = fieldName;
    column->caption = caption;
    column->width = width;
    column->titleAlignment = titleAlignment;
    m_columns.push_back(std::move(column));
    applyColumns();
    return *m_columns.back();
}

GridColumn* DataTableView::columnByField(const QString& fieldName) const
{
    for (const auto& column : m_columns)
        if (column->fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return column.get();
    return nullptr;
}

void DataTableView::clickTitle(int index)
{
    emit titleClicked(&column(index));
}

void DataTableView::applyColumns()
{
    if (!m_model)
        return;
    std::vector<db::QueryTableModel::Column> declared;
    for (const auto& column : m_columns)
        declared.push_back({column->fieldName, column->caption, column->titleAlignment});
    m_model->setColumns(std::move(declared));
}

void DataTableView::applyWidths()
{
    for (const auto& column : m_columns)
        if (column->index < horizontalHeader()->count())
            horizontalHeader()->resizeSection(column->index, column->width);
}

}  // namespace zorva::ui
