#pragma once

#include "db/DataSet.h"

#include <QObject>

namespace zorva::db {

// Links data-aware controls to a dataset and tells them what happens to it, so that they
// can follow its cursor and its data. Any number of data sources may watch one dataset.
class DataSource : public QObject {
    Q_OBJECT

public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(db::DataSet* dataSet, QObject* parent = nullptr);
    ~DataSource() override;

    db::DataSet* DataSet() const { return m_dataSet; }
    // Watching another dataset reports the change as activeChanged.
    void SetDataSet(db::DataSet* dataSet);
    // Inactive when there is no dataset.
    DataSetState State() const { return m_dataSet ? m_dataSet->State() : DataSetState::Inactive; }

signals:
    // The dataset opened or closed (or the data source now watches another dataset, or none).
    void activeChanged(bool active);
    // Browse <-> Edit.
    void stateChanged(DataSetState state);
    // The cursor moved to another record.
    void scrolled(int recNo);
    // Values of a record changed in the dataset's own copy (0-based row).
    void recordChanged(int row);
    // Rows first..last (0-based) were fetched and appended.
    void rowsFetched(int first, int last);

private:
    friend class DataSet;
    void dataEvent(DataSet::Event event, int first, int last);
    void dataSetDestroyed();

    db::DataSet* m_dataSet = nullptr;
};

}  // namespace zorva::db
