#pragma once

#include "report/DataPipeline.h"

#include <QStringList>

#include <vector>

namespace zorva::report {

// A pipeline over rows held in memory: for reports built from computed data and for tests.
class MemoryPipeline : public DataPipeline {
public:
    MemoryPipeline(QString userName, QStringList columns);

    // Each row has one value per column (missing ones are null).
    void addRow(std::vector<FieldValue> row);
    void clear();
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // How many times open() was called: the engine opens once per generation.
    int openCount() const { return m_openCount; }

    void open() override;
    void first() override;
    void next() override;
    bool eof() const override;
    int columnIndex(const QString& column) const override;
    FieldValue value(int columnIndex) const override;

private:
    QStringList m_columns;
    std::vector<std::vector<FieldValue>> m_rows;
    std::size_t m_current = 0;
    int m_openCount = 0;
};

}  // namespace zorva::report
