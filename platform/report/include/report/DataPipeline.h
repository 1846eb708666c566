#pragma once

#include "report/FieldValue.h"

#include <QString>

namespace zorva::report {

// The rows of one data set as the report engine reads them: one pass from first to last,
// a field of the current row at a time. The engine never keeps more than the row it prints
// and the one before (for group footers).
class DataPipeline {
public:
    explicit DataPipeline(QString userName = QString()) : m_userName(std::move(userName)) {}
    virtual ~DataPipeline() = default;
    DataPipeline(const DataPipeline&) = delete;
    DataPipeline& operator=(const DataPipeline&) = delete;

    // The name the layouts know the pipeline by, e.g. "Relatorio".
    const QString& userName() const { return m_userName; }
    void setUserName(QString name) { m_userName = std::move(name); }

    // Called once each time a report starts reading the pipeline, before first(). A pipeline
    // whose data is not available reports no rows.
    virtual void open() {}
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;

    // -1 for an unknown column. Column names match without regard to case.
    virtual int columnIndex(const QString& column) const = 0;
    // The value of the current row; a null value at eof.
    virtual FieldValue value(int columnIndex) const = 0;
    // Convenience: by name; a null value for an unknown column.
    FieldValue value(const QString& column) const;

private:
    QString m_userName;
};

}  // namespace zorva::report
