#pragma once

#include "db/Field.h"
#include "db/FieldType.h"
#include "db/RowStore.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace zorva::db {

class DataSource;

enum class DataSetState { Inactive, Browse, Edit };

// A position in an open dataset. It stays valid until the dataset closes.
class Bookmark {
public:
    Bookmark() = default;
    bool isNull() const { return m_row < 0; }
    friend bool operator==(const Bookmark&, const Bookmark&) = default;

private:
    friend class DataSet;
    Bookmark(unsigned long long generation, int row) : m_generation(generation), m_row(row) {}
    unsigned long long m_generation = 0;
    int m_row = -1;
};

// Rows with a cursor. Rows are fetched from the concrete dataset only as the cursor (or a
// grid) needs them, so a large result shows its first rows at once; RecordCount and Last
// fetch them all. With cached updates on, Edit/Post/Cancel change the dataset's own copy of
// the rows and never the database.
class DataSet {
public:
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;
    virtual ~DataSet();

    // A name for messages, e.g. "Q_Relatorio".
    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // Opening an open dataset and closing a closed one do nothing.
    void Open();
    void Close();
    bool Active() const { return m_state != DataSetState::Inactive; }
    void SetActive(bool active);
    DataSetState State() const { return m_state; }
    // Runs after every opening, once the cursor stands on the first record.
    void SetAfterOpen(std::function<void(DataSet&)> handler) { m_afterOpen = std::move(handler); }

    // Fields exist while the dataset is open; asking for them while it is closed throws.
    int FieldCount() const;
    Field& Fields(int index) const;
    Field* FindField(const QString& name) const;  // without regard to case; null if missing
    Field& FieldByName(const QString& name) const;

    // Navigation. Moving while a record is being edited posts it first.
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);           // the number of records actually moved, negative backwards
    bool Eof() const { return m_eof; }  // also true while closed
    bool Bof() const { return m_bof; }
    bool IsEmpty() const;
    int RecordCount();  // fetches every row
    int RecNo() const;  // 1-based; 0 when closed or empty
    void SetRecNo(int recNo);
    Bookmark GetBookmark() const;
    void GotoBookmark(const Bookmark& bookmark);  // throws DatabaseError for a stale bookmark
    bool BookmarkValid(const Bookmark& bookmark) const;

    // Forward only: off by default. On, the dataset keeps no row behind its cursor, so a
    // result read once from first to last (a report's rows) costs the memory of one row
    // however long it is. Moving back (Prior, a negative MoveBy, a bookmark behind) and
    // RecordCount then throw DatabaseError; First runs the statement again once the first
    // row is gone. May be switched while open: rows already behind go at the next move.
    // Set before Open, a query's engine also reads its rows one by one (Query).
    // Grids and lists need the rows they show: leave it off for a dataset a control shows.
    bool ForwardOnly() const { return m_forwardOnly; }
    void SetForwardOnly(bool on) { m_forwardOnly = on; }
    // Whether a data source (a grid, a control, a detail dataset) is linked to this dataset.
    bool HasLinks() const { return !m_links.empty(); }

    // Cached updates: off by default, which makes the dataset read-only.
    bool CachedUpdates() const { return m_cachedUpdates; }
    void SetCachedUpdates(bool on) { m_cachedUpdates = on; }
    void Edit();
    void Post();
    void Cancel();

    // Rows as fetched so far, read without moving the cursor (for grids and lists). Forward
    // only, they are the rows from the current one on.
    int FetchedRowCount() const { return m_rows.rowCount(); }
    bool AllRowsFetched() const { return m_allFetched; }
    int FetchMoreRows(int count);  // returns how many were fetched
    QVariant ValueAt(int row, int column) const;

protected:
    DataSet() = default;

    struct Column {
        QString name;
        FieldType type = FieldType::Unknown;
    };
    // Runs the statement (or whatever supplies the rows) and describes the columns.
    virtual std::vector<Column> openCursor() = 0;
    // The next row, one value per column; false at the end. A dataset overrides one of the
    // two: the second appends the row's cells straight to the dataset's compact rows, the
    // first (by default called from the second) gives them as QVariants.
    virtual bool fetchRow(std::vector<QVariant>& row);
    virtual bool fetchRowInto(RowStore& rows);
    // Releases what openCursor acquired. Derived classes call Close() in their destructor.
    virtual void closeCursor() noexcept = 0;

    void checkActive() const;
    void checkInactive() const;
    // The message, preceded by the dataset's name when it has one.
    QString withName(const QString& message) const;

private:
    friend class Field;
    friend class DataSource;

    enum class Event { ActiveChanged, StateChanged, Scrolled, RecordChanged, RowsFetched };

    QVariant currentValue(int column) const;
    bool currentIsNull(int column) const;
    void setCurrentValue(int column, QVariant value);
    void createFields(const std::vector<Column>& columns);
    int fetch(int count, bool notify);
    void fetchUpTo(int row);
    void scrollTo(int row);
    int stepForward(int distance);
    void checkNotBehind(int recNo) const;
    void checkBrowseMode();
    void reset() noexcept;
    void notify(Event event, int first = 0, int last = 0);
    void addLink(DataSource* link);
    void removeLink(DataSource* link);

    QString m_name;
    DataSetState m_state = DataSetState::Inactive;
    std::vector<std::unique_ptr<Field>> m_fields;
    RowStore m_rows;
    std::vector<QVariant> m_editBuffer;
    int m_cursor = 0;
    int m_passed = 0;  // rows dropped behind the cursor (forward only): row 0 is record m_passed + 1
    bool m_bof = true;
    bool m_eof = true;
    bool m_allFetched = true;
    bool m_cachedUpdates = false;
    bool m_forwardOnly = false;
    unsigned long long m_generation = 0;  // changes at every opening; bookmarks carry it
    std::function<void(DataSet&)> m_afterOpen;
    std::vector<DataSource*> m_links;
};

}  // namespace zorva::db
