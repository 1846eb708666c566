#pragma once

#include "db/DataSource.h"

#include <QAbstractTableModel>

#include <vector>

namespace zorva::db {

// Shows a dataset (normally a Query) to item views: one row per record, one column per
// field. DisplayRole is the field's DisplayText, EditRole its AsVariant, the horizontal
// header its DisplayLabel. Rows appear as they are fetched: views ask for more through
// canFetchMore/fetchMore, and rows the cursor fetches elsewhere are added as well.
// Declared columns (setColumns) show chosen fields in a chosen order instead, with their
// own titles.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // One declared column: the field it shows (found without regard to case; a field the
    // dataset lacks shows an empty column), its title (empty: the field's DisplayLabel)
    // and the title's alignment.
    struct Column {
        QString fieldName;
        QString caption;
        Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit QueryTableModel(QObject* parent = nullptr);
    explicit QueryTableModel(DataSet* dataSet, QObject* parent = nullptr);

    DataSet* dataSet() const { return m_source.DataSet(); }
    void setDataSet(DataSet* dataSet);
    // Rows fetched per fetchMore; 256 by default.
    void setFetchBatchSize(int rows) { m_batchSize = rows > 0 ? rows : 1; }
    // Empty (the default): one column per field of the dataset.
    void setColumns(std::vector<Column> columns);
    const std::vector<Column>& columns() const { return m_declared; }
    // The field (found without regard to case) whose values are marks, 1 checked and
    // anything else not: its cells give a CheckStateRole and no text, so views draw a check
    // box. Empty (the default): none.
    void setCheckField(const QString& fieldName);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // Reading further rows failed (the rows read so far stay); the message is the error's text.
    void fetchFailed(const QString& message);

private:
    void reload();
    void rowsFetched(int first, int last);
    void recordChanged(int row);
    // The dataset's field shown in a model column; nullptr for a declared field it lacks.
    const Field* fieldAt(int column) const;

    DataSource m_source;
    std::vector<Column> m_declared;
    std::vector<int> m_fieldIndex;  // per declared column: the field's index, -1 when missing
    int m_rows = 0;
    int m_columns = 0;
    int m_batchSize = 256;
    bool m_announcing = false;  // a reset or an insertion is being announced
    QString m_checkField;
};

}  // namespace zorva::db
