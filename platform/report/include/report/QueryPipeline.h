#pragma once

#include "report/DataPipeline.h"

namespace zorva::db {
class DataSet;
}

namespace zorva::report {

// The rows of a query (any dataset) for the report engine. The pipeline moves the dataset's
// cursor and never closes it; it opens it only when told to, and reports no rows for a
// dataset it finds closed otherwise.
class QueryPipeline : public DataPipeline {
public:
    QueryPipeline(QString userName, db::DataSet& dataSet);

    // Open the dataset when the report finds it closed. Off by default.
    bool openWhenClosed = false;

    db::DataSet& dataSet() const { return m_dataSet; }

    void open() override;
    void first() override;
    void next() override;
    bool eof() const override;
    int columnIndex(const QString& column) const override;
    FieldValue value(int columnIndex) const override;

private:
    db::DataSet& m_dataSet;
};

}  // namespace zorva::report
