#include "report/MemoryPipeline.h"

namespace zorva::report {

MemoryPipeline::MemoryPipeline(QString userName, QStringList columns)
    : DataPipeline(std::move(userName)), m_columns(std::move(columns))
{}

void MemoryPipeline::addRow(std::vector<FieldValue> row)
{
    row.resize(static_cast<std::size_t>(m_columns.size()));
    m_rows.push_back(std::move(row));
}

void MemoryPipeline::clear()
{
    m_rows.clear();
    m_current = 0;
}

void MemoryPipeline::open()
{
    ++m_openCount;
}

void MemoryPipeline::first()
{
    m_current = 0;
}

void MemoryPipeline::next()
{
    if (m_current < m_rows.size())
        ++m_current;
}

bool MemoryPipeline::eof() const
{
    return m_current >= m_rows.size();
}

int MemoryPipeline::columnIndex(const QString& column) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

FieldValue MemoryPipeline::value(int columnIndex) const
{
    if (eof() || columnIndex < 0 || columnIndex >= m_columns.size())
        return FieldValue();
    return m_rows[m_current][static_cast<std::size_t>(columnIndex)];
}

}  // namespace zorva::report
