#pragma once

#include "db/DataSet.h"

#include <utility>
#include <vector>

namespace zorva::db::test {

// Rows held in memory, handed out one fetch at a time, so that the cursor rules can be
// checked without a database; `fetches` counts the rows asked for.
class MemoryDataSet : public DataSet {
public:
    using DataSet::Column;

    MemoryDataSet(std::vector<Column> columns, std::vector<std::vector<QVariant>> rows)
        : columns(std::move(columns)), rows(std::move(rows))
    {}
    ~MemoryDataSet() override { Close(); }

    std::vector<Column> columns;
    std::vector<std::vector<QVariant>> rows;
    int fetches = 0;

protected:
    std::vector<Column> openCursor() override
    {
        m_next = 0;
        fetches = 0;
        return columns;
    }
    bool fetchRow(std::vector<QVariant>& row) override
    {
        if (m_next >= rows.size())
            return false;
        ++fetches;
        row = rows[m_next++];
        return true;
    }
    void closeCursor() noexcept override {}

private:
    size_t m_next = 0;
};

// Integer rows 1..count in a column N.
inline std::vector<std::vector<QVariant>> numberedRows(int count)
{
    std::vector<std::vector<QVariant>> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({QVariant(qint64(i))});
    return rows;
}

}  // namespace zorva::db::test
