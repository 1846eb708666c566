/*
 * Presents a DataSet as a flat Qt table through a DataSource. Activation changes reset the model,
 * fetched rows are announced as insertions, and a changed record refreshes its row. The columns
 * are either every field in order or a declared list matched by field name, where a name with no
 * field gives an empty column, and one field can be shown as a check box. Rows arrive in batches
 * through fetchMore, never while a reset or insertion is still being announced.
 */
#include "db/QueryTableModel.h"

#include "core/ScopeGuard.h"

#include <exception>
#include <utility>

namespace zorva::db {

namespace {

// Views (and model checkers) react to a change by asking for more rows; rows fetched while
// the change is still being announced would arrive inside it. They are fetched at the next
// request instead.
[[nodiscard]] auto announcing(bool& flag)
{
    // std::exchange sets the flag and remembers its old value, so the guard restores it when the
    // caller's scope ends. The guard holds the flag by reference and must not outlive it.
    const bool previous = std::exchange(flag, true);
    return core::ScopeGuard([&flag, previous] { flag = previous; });
}

}  // namespace

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent)
{
    connect(&m_source, &DataSource::activeChanged, this, &QueryTableModel::reload);
    connect(&m_source, &DataSource::rowsFetched, this, &QueryTableModel::rowsFetched);
    connect(&m_source, &DataSource::recordChanged, this, &QueryTableModel::recordChanged);
}

QueryTableModel::QueryTableModel(DataSet* dataSet, QObject* parent) : QueryTableModel(parent)
{
    setDataSet(dataSet);
}

void QueryTableModel::setDataSet(DataSet* dataSet)
{
    m_source.SetDataSet(dataSet);
}

void QueryTableModel::setColumns(std::vector<Column> columns)
{
    // An empty list means every field of the data set is shown.
    m_declared = std::move(columns);
    reload();
}

const Field* QueryTableModel::fieldAt(int column) const
{
    const DataSet* dataSet = m_source.DataSet();
    // Without declared columns, the model column is the field index itself.
    if (m_declared.empty())
        return &dataSet->Fields(column);
    // reload fills m_fieldIndex, with -1 for declared names the data set lacks, which leaves those
    // cells and labels empty.
    const int index = m_fieldIndex[static_cast<size_t>(column)];
    return index < 0 ? nullptr : &dataSet->Fields(index);
}

int QueryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DataSet* dataSet = m_source.DataSet();
    const Field* field = fieldAt(index.column());
    if (!field)
        return {};
    const int fieldIndex = field->Index();
    // The check field is matched without regard to case. A value equal to 1 is checked and
    // anything else, null included, is unchecked.
    const bool mark = !m_checkField.isEmpty() && field->FieldName().compare(m_checkField, Qt::CaseInsensitive) == 0;
    if (mark && role == Qt::CheckStateRole)
        return dataSet->ValueAt(index.row(), fieldIndex).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
    switch (role) {
    case Qt::DisplayRole:
        // The check column shows the box with no text beside it.
        if (mark)
            return {};
        // DisplayTextFor formats this row's value without moving the data set's current record.
        return field->DisplayTextFor(dataSet->ValueAt(index.row(), fieldIndex));
    case Qt::EditRole:
        return dataSet->ValueAt(index.row(), fieldIndex);
    case Qt::TextAlignmentRole:
        if (field->DataType() == FieldType::Float || field->DataType() == FieldType::Integer)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        break;
    }
    return {};
}

void QueryTableModel::setCheckField(const QString& fieldName)
{
    // The same name, compared with case, causes no reset.
    if (fieldName == m_checkField)
        return;
    beginResetModel();
    m_checkField = fieldName;
    endResetModel();
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column* declared = m_declared.empty() ? nullptr : &m_declared[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole) {
        // A caption takes precedence over the field label. A declared column with no matching
        // field shows its field name.
        if (declared && !declared->caption.isEmpty())
            return declared->caption;
        const Field* field = fieldAt(section);
        return field ? field->DisplayLabel() : declared->fieldName;
    }
    if (role == Qt::TextAlignmentRole && declared)
        return QVariant::fromValue(declared->titleAlignment);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool QueryTableModel::canFetchMore(const QModelIndex& parent) const
{
    const DataSet* dataSet = m_source.DataSet();
    // m_announcing holds fetching back while views react to a reset or an insertion.
    return !parent.isValid() && !m_announcing && dataSet && dataSet->Active() && !dataSet->AllRowsFetched();
}

void QueryTableModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Called by views from their event handlers, where an exception must not pass.
    try {
        // Fetches at most m_batchSize rows; the new rows reach the model through the rowsFetched
        // signal.
        m_source.DataSet()->FetchMoreRows(m_batchSize);
    } catch (const std::exception& error) {
        // The error goes out as a signal, and the rows already fetched stay in the model.
        emit fetchFailed(QString::fromStdString(error.what()));
    }
}

void QueryTableModel::reload()
{
    beginResetModel();
    const DataSet* dataSet = m_source.DataSet();
    const bool active = dataSet && dataSet->Active();
    m_rows = active ? dataSet->FetchedRowCount() : 0;
    m_fieldIndex.clear();
    if (active) {
        for (const Column& column : m_declared) {
            const Field* field = dataSet->FindField(column.fieldName);
            m_fieldIndex.push_back(field ? field->Index() : -1);
        }
    }
    // An inactive data set shows no columns; otherwise the count is either all fields or the
    // declared count.
    m_columns = !active ? 0 : m_declared.empty() ? dataSet->FieldCount() : static_cast<int>(m_declared.size());
    // The guard is created before endResetModel so the flag stays set while views react, and the
    // flag is reset when reload returns.
    const auto announcingGuard = announcing(m_announcing);
    endResetModel();
}

void QueryTableModel::rowsFetched(int first, int last)
{
    // Rows already counted are ignored, and insertion always starts at m_rows. With m_rows 100, a
    // report of 100..149 inserts those 50 rows and sets m_rows to 150.
    if (last < m_rows)
        return;
    beginInsertRows({}, m_rows, last);
    m_rows = last + 1;
    const auto announcingGuard = announcing(m_announcing);
    endInsertRows();
}

void QueryTableModel::recordChanged(int row)
{
    // Repaints every column of the row; rows outside the model, or a model with no columns, are
    // ignored.
    if (row >= 0 && row < m_rows && m_columns > 0)
        emit dataChanged(index(row, 0), index(row, m_columns - 1));
}

}  // namespace zorva::db
