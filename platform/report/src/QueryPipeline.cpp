#include "report/QueryPipeline.h"

#include "db/DataSet.h"

#include <QLoggingCategory>

namespace zorva::report {

namespace {

Q_LOGGING_CATEGORY(lcPipeline, "zorva.report.pipeline")

}  // namespace

QueryPipeline::QueryPipeline(QString userName, db::DataSet& dataSet)
    : DataPipeline(std::move(userName)), m_dataSet(dataSet)
{}

void QueryPipeline::open()
{
    if (m_dataSet.Active())
        return;
    if (openWhenClosed)
        m_dataSet.Open();
    else
        qCWarning(lcPipeline) << "pipeline" << userName() << "found its dataset" << m_dataSet.Name()
                              << "closed: the report prints no rows from it";
}

void QueryPipeline::first()
{
    if (m_dataSet.Active())
        m_dataSet.First();
}

void QueryPipeline::next()
{
    if (m_dataSet.Active())
        m_dataSet.Next();
}

bool QueryPipeline::eof() const
{
    return !m_dataSet.Active() || m_dataSet.Eof();
}

int QueryPipeline::columnIndex(const QString& column) const
{
    if (!m_dataSet.Active())
        return -1;
    const db::Field* field = m_dataSet.FindField(column);
    return field ? field->Index() : -1;
}

FieldValue QueryPipeline::value(int columnIndex) const
{
    if (eof() || columnIndex < 0 || columnIndex >= m_dataSet.FieldCount())
        return FieldValue();
    const db::Field& field = m_dataSet.Fields(columnIndex);
    if (field.IsNull())
        return FieldValue();
    switch (field.DataType()) {
    case db::FieldType::Integer:
        return FieldValue::integer(field.AsInteger());
    case db::FieldType::Float:
        return FieldValue::real(field.AsFloat());
    case db::FieldType::DateTime:
        return FieldValue::dateTime(field.AsDateTime());
    case db::FieldType::Blob:
        return FieldValue::blob(field.AsBytes());
    case db::FieldType::String:
    case db::FieldType::Unknown:
        break;
    }
    return FieldValue::text(field.AsString());
}

}  // namespace zorva::report
