/*
 * Connects one DataSet to Qt code: the source registers itself as a link, and the dataset's events
 * come back through dataEvent as signals. RecNo and State are read at the moment each signal is
 * emitted. When the dataset is destroyed first, the source drops its pointer without unlinking.
 */
#include "db/DataSource.h"

namespace zorva::db {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(db::DataSet* dataSet, QObject* parent) : QObject(parent)
{
    SetDataSet(dataSet);
}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->removeLink(this);
}

void DataSource::SetDataSet(db::DataSet* dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeLink(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addLink(this);
    // Emitted on every change of dataset, even between two datasets in the same state.
    emit activeChanged(m_dataSet && m_dataSet->Active());
}

void DataSource::dataEvent(DataSet::Event event, int first, int last)
{
    switch (event) {
    case DataSet::Event::ActiveChanged:
        emit activeChanged(m_dataSet->Active());
        break;
    case DataSet::Event::StateChanged:
        emit stateChanged(m_dataSet->State());
        break;
    case DataSet::Event::Scrolled:
        emit scrolled(m_dataSet->RecNo());
        break;
    case DataSet::Event::RecordChanged:
        // Only the first row of the range reaches the signal.
        emit recordChanged(first);
        break;
    case DataSet::Event::RowsFetched:
        emit rowsFetched(first, last);
        break;
    }
}

void DataSource::dataSetDestroyed()
{
    // The dataset is already going away, so the pointer is only dropped, without removeLink.
    m_dataSet = nullptr;
    emit activeChanged(false);
}

}  // namespace zorva::db
