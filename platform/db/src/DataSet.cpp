/*
 * Holds a dataset's fetched rows and cursor, and drives the derived class through openCursor,
 * fetchRowInto and closeCursor. Rows are read on demand into a RowStore: Open reads one row, and
 * moves, RecordCount, Last and FetchMoreRows read more. Forward-only datasets drop the rows behind
 * the cursor, and m_passed counts them so record numbers stay absolute. Linked DataSources hear of
 * each change through notify. Bookmarks carry m_generation, which every Open and Close bumps, so a
 * bookmark never outlives its opening. With cached updates, Edit copies the current row into
 * m_editBuffer, and reads of that row see the buffer until Post or Cancel.
 */
#include "db/DataSet.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"

#include "core/ScopeGuard.h"

#include <algorithm>
#include <limits>

namespace zorva::db {

DataSet::~DataSet()
{
    // The derived class has closed the dataset already; only the links remain to be told.
    const std::vector<DataSource*> links = m_links;
    // The loop runs over a copy, so a handler that changes the link list cannot disturb it.
    for (DataSource* link : links)
        link->dataSetDestroyed();
}

void DataSet::Open()
{
    if (Active())
        return;
    const std::vector<Column> columns = openCursor();
    // Until dismissed, the guard undoes a half-done opening: whatever throws from here to the
    // first fetch leaves the dataset inactive with its cursor closed.
    core::ScopeGuard closeOnFailure([this] {
        m_state = DataSetState::Inactive;
        reset();
        closeCursor();
    });
    // Fields come before reset, because reset sizes the row store by the number of fields.
    createFields(columns);
    reset();
    // reset leaves m_allFetched true, which would stop fetch; it must be cleared before the first
    // read.
    m_allFetched = false;
    ++m_generation;
    m_state = DataSetState::Browse;
    // The first row tells whether the result is empty; a failing statement fails here.
    fetch(1, false);
    m_bof = true;
    m_eof = m_rows.rowCount() == 0;
    closeOnFailure.dismiss();
    notify(Event::ActiveChanged);
    // The callback runs after the guard is dismissed, so if it throws, the dataset stays open.
    if (m_afterOpen)
        m_afterOpen(*this);
}

void DataSet::Close()
{
    if (!Active())
        return;
    m_state = DataSetState::Inactive;
    // Bumping the generation makes every bookmark of this opening invalid.
    ++m_generation;
    reset();
    closeCursor();
    notify(Event::ActiveChanged);
}

void DataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

int DataSet::FieldCount() const
{
    checkActive();
    return static_cast<int>(m_fields.size());
}

Field& DataSet::Fields(int index) const
{
    checkActive();
    if (index < 0 || index >= static_cast<int>(m_fields.size()))
        throw DatabaseError(withName(QStringLiteral("Índice de campo fora dos limites (%1)").arg(index)));
    return *m_fields[static_cast<size_t>(index)];
}

Field* DataSet::FindField(const QString& name) const
{
    checkActive();
    for (const auto& field : m_fields) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

Field& DataSet::FieldByName(const QString& name) const
{
    if (Field* field = FindField(name))
        return *field;
    throw DatabaseError(withName(QStringLiteral("Campo '%1' não encontrado").arg(name)));
}

void DataSet::First()
{
    checkActive();
    checkBrowseMode();
    if (m_passed > 0) {
        // The first row is gone: the statement runs again.
        Close();
        Open();
        return;
    }
    m_bof = true;
    m_eof = m_rows.rowCount() == 0;
    scrollTo(0);
}

void DataSet::Next()
{
    MoveBy(1);
}

void DataSet::Prior()
{
    MoveBy(-1);
}

void DataSet::Last()
{
    checkActive();
    checkBrowseMode();
    // A forward-only dataset with rows walks to the end and drops rows as it goes, instead of
    // fetching everything into memory.
    if (m_forwardOnly && m_rows.rowCount() > 0) {
        stepForward(std::numeric_limits<int>::max());
        return;
    }
    fetch(-1, true);
    m_eof = true;
    m_bof = m_rows.rowCount() == 0;
    scrollTo(std::max(0, FetchedRowCount() - 1));
}

int DataSet::MoveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    // Going back past rows already dropped throws before anything moves.
    if (distance < 0)
        checkNotBehind(RecNo() + distance);
    if (m_forwardOnly && distance > 0 && m_rows.rowCount() > 0)
        return stepForward(distance);
    m_bof = false;
    m_eof = false;
    if (m_rows.rowCount() == 0) {
        // Nowhere to go: the move ends at the edge it was heading for.
        m_eof = distance >= 0;
        m_bof = distance <= 0;
        return 0;
    }
    const int previous = m_cursor;
    long long target = static_cast<long long>(m_cursor) + distance;
    if (distance > 0) {
        // The target is capped below INT_MAX so the int passed to fetchUpTo cannot overflow.
        // Example: cursor 3, 5 rows fetched, distance 10 gives target 13 and asks for 9 more rows;
        // if only 2 arrive, the cursor stops at row 6 with EOF set and 3 is returned.
        fetchUpTo(static_cast<int>(std::min<long long>(target, std::numeric_limits<int>::max() - 1)));
        if (target >= FetchedRowCount()) {
            target = FetchedRowCount() - 1;
            m_eof = true;
        }
    } else if (target < 0) {
        target = 0;
        m_bof = true;
    }
    scrollTo(static_cast<int>(target));
    return m_cursor - previous;
}

bool DataSet::IsEmpty() const
{
    return !Active() || m_rows.rowCount() == 0;
}

int DataSet::RecordCount()
{
    checkActive();
    if (m_forwardOnly)
        throw DatabaseError(withName(QStringLiteral("O conjunto de dados só avança: o total de registros não é mantido")));
    fetch(-1, true);
    return FetchedRowCount();
}

int DataSet::RecNo() const
{
    // Record numbers are 1-based and count dropped rows too. Example: 4 rows passed and cursor 2
    // give record 7.
    return IsEmpty() ? 0 : m_passed + m_cursor + 1;
}

void DataSet::SetRecNo(int recNo)
{
    checkActive();
    if (recNo < 1)
        throw DatabaseError(withName(QStringLiteral("Registro %1 inexistente").arg(recNo)));
    checkBrowseMode();
    // Once rows have been dropped, only forward moves are possible. A record past the end throws
    // after the cursor has already stopped at the last row.
    if (m_forwardOnly || m_passed > 0) {
        checkNotBehind(recNo);
        if (recNo > RecNo())
            MoveBy(recNo - RecNo());
        if (RecNo() != recNo)
            throw DatabaseError(withName(QStringLiteral("Registro %1 inexistente").arg(recNo)));
        return;
    }
    fetchUpTo(recNo - 1);
    if (recNo > FetchedRowCount())
        throw DatabaseError(withName(QStringLiteral("Registro %1 inexistente").arg(recNo)));
    m_bof = false;
    m_eof = false;
    scrollTo(recNo - 1);
}

Bookmark DataSet::GetBookmark() const
{
    if (IsEmpty())
        return {};
    // The bookmark keeps the absolute row index (passed plus cursor), so it stays meaningful after
    // rows behind it are dropped, until its own row goes.
    return Bookmark(m_generation, m_passed + m_cursor);
}

bool DataSet::BookmarkValid(const Bookmark& bookmark) const
{
    return Active() && !bookmark.isNull() && bookmark.m_generation == m_generation && bookmark.m_row >= m_passed &&
           bookmark.m_row - m_passed < FetchedRowCount();
}

void DataSet::GotoBookmark(const Bookmark& bookmark)
{
    checkActive();
    if (!BookmarkValid(bookmark))
        throw DatabaseError(withName(QStringLiteral("Marcador inválido")));
    checkBrowseMode();
    m_bof = false;
    m_eof = false;
    scrollTo(bookmark.m_row - m_passed);
}

void DataSet::Edit()
{
    checkActive();
    if (m_state == DataSetState::Edit)
        return;
    if (!m_cachedUpdates)
        throw DatabaseError(withName(QStringLiteral("O conjunto de dados é somente leitura")));
    if (m_rows.rowCount() == 0)
        throw DatabaseError(withName(QStringLiteral("Não há registro para editar")));
    // Only datasets with cached updates can be edited. Edits change the stored row and are never
    // written to the database here.
    m_editBuffer = m_rows.row(m_cursor);
    m_state = DataSetState::Edit;
    notify(Event::StateChanged);
}

void DataSet::Post()
{
    checkActive();
    if (m_state != DataSetState::Edit)
        throw DatabaseError(withName(QStringLiteral("O conjunto de dados não está em modo de edição")));
    m_rows.replaceRow(m_cursor, m_editBuffer);
    m_editBuffer.clear();
    m_state = DataSetState::Browse;
    notify(Event::StateChanged);
    notify(Event::RecordChanged, m_cursor, m_cursor);
}

void DataSet::Cancel()
{
    if (m_state != DataSetState::Edit)
        return;
    m_editBuffer.clear();
    m_state = DataSetState::Browse;
    notify(Event::StateChanged);
    // RecordChanged is sent on Cancel too, so views redraw the original values.
    notify(Event::RecordChanged, m_cursor, m_cursor);
}

int DataSet::FetchMoreRows(int count)
{
    checkActive();
    return count > 0 ? fetch(count, true) : 0;
}

QVariant DataSet::ValueAt(int row, int column) const
{
    checkActive();
    if (row < 0 || row >= FetchedRowCount() || column < 0 || column >= static_cast<int>(m_fields.size()))
        return {};
    // While editing, the current row is read from the edit buffer. Indices out of range give a
    // null variant, not an error.
    if (m_state == DataSetState::Edit && row == m_cursor)
        return m_editBuffer[static_cast<size_t>(column)];
    return m_rows.value(row, column);
}

void DataSet::checkActive() const
{
    if (!Active())
        throw DatabaseError(withName(QStringLiteral("Operação não permitida com o conjunto de dados fechado")));
}

void DataSet::checkInactive() const
{
    if (Active())
        throw DatabaseError(withName(QStringLiteral("Operação não permitida com o conjunto de dados aberto")));
}

QString DataSet::withName(const QString& message) const
{
    return m_name.isEmpty() ? message : m_name + QStringLiteral(": ") + message;
}

QVariant DataSet::currentValue(int column) const
{
    checkActive();
    // In Edit mode the buffer is read without checking the column. Callers pass a field's index,
    // which is always inside the buffer's row width.
    if (m_state == DataSetState::Edit)
        return m_editBuffer[static_cast<size_t>(column)];
    if (m_rows.rowCount() == 0)
        return {};
    return m_rows.value(m_cursor, column);
}

bool DataSet::currentIsNull(int column) const
{
    checkActive();
    if (m_state == DataSetState::Edit)
        return !m_editBuffer[static_cast<size_t>(column)].isValid();
    return m_rows.rowCount() == 0 || m_rows.isNull(m_cursor, column);
}

bool DataSet::fetchRow(std::vector<QVariant>&)
{
    return false;
}

// The default adapts a vector-based fetchRow to the row store by storing each value as a variant.
// With the base fetchRow, which returns false, the result is empty.
bool DataSet::fetchRowInto(RowStore& rows)
{
    std::vector<QVariant> row;
    if (!fetchRow(row))
        return false;
    for (const QVariant& value : row)
        rows.appendVariant(value);
    return true;
}

void DataSet::setCurrentValue(int column, QVariant value)
{
    checkActive();
    if (m_state != DataSetState::Edit)
        throw DatabaseError(withName(QStringLiteral("O conjunto de dados não está em modo de edição")));
    m_editBuffer[static_cast<size_t>(column)] = std::move(value);
    notify(Event::RecordChanged, m_cursor, m_cursor);
}

void DataSet::createFields(const std::vector<Column>& columns)
{
    std::vector<std::unique_ptr<Field>> fields;
    fields.reserve(columns.size());
    for (const Column& column : columns) {
        // Two columns of one name ("a.x, b.x") become X and X_1, so that each can be found.
        QString name = column.name;
        // Duplicate names get the next free suffix: X, X and X become X, X_1 and X_2.
        for (int suffix = 1;
             std::any_of(fields.begin(), fields.end(),
                         [&](const auto& f) { return f->FieldName().compare(name, Qt::CaseInsensitive) == 0; });
             ++suffix)
            name = column.name + QLatin1Char('_') + QString::number(suffix);
        // Keep the field of the previous opening when its column came back unchanged.
        auto kept = std::find_if(m_fields.begin(), m_fields.end(), [&](const auto& f) {
            // Here the name is compared with case and the type must match, so a kept Field object,
            // and any pointer to it, survives a reopen. Entries already taken are left null, hence
            // the null check. Fields not kept are destroyed when m_fields is replaced.
            return f && f->FieldName() == name && f->DataType() == column.type;
        });
        const int index = static_cast<int>(fields.size());
        if (kept != m_fields.end()) {
            (*kept)->m_index = index;
            fields.push_back(std::move(*kept));
        } else {
            fields.push_back(std::unique_ptr<Field>(new Field(this, name, column.type, index)));
        }
    }
    m_fields = std::move(fields);
}

// Fetches up to `count` more rows (all of them for a negative count).
int DataSet::fetch(int count, bool notify)
{
    const int first = FetchedRowCount();
    auto announce = [&] {
        if (notify && FetchedRowCount() > first)
            this->notify(Event::RowsFetched, first, FetchedRowCount() - 1);
    };
    try {
        while (!m_allFetched && (count < 0 || FetchedRowCount() - first < count)) {
            // A false return ends the result; the cells of the unfinished row are discarded.
            if (!fetchRowInto(m_rows)) {
                m_rows.discardRow();
                m_allFetched = true;
                break;
            }
            m_rows.finishRow();
        }
    } catch (...) {
        // On a failure the partial row is dropped, the dataset treats the result as complete, and
        // the rows fetched so far are announced before the error travels on.
        m_rows.discardRow();
        // The statement cannot go on; the rows read so far stay.
        m_allFetched = true;
        announce();
        throw;
    }
    announce();
    return FetchedRowCount() - first;
}

void DataSet::fetchUpTo(int row)
{
    if (row >= FetchedRowCount())
        fetch(row - FetchedRowCount() + 1, true);
}

// Forward only: the rows behind the cursor go once the rows fetched are used up, so the
// dataset holds the current row alone.
int DataSet::stepForward(int distance)
{
    const int start = RecNo();
    m_bof = false;
    m_eof = false;
    for (int step = 0; step < distance; ++step) {
        if (m_cursor + 1 < FetchedRowCount()) {
            ++m_cursor;
            continue;
        }
        // Rows are fetched here without a RowsFetched event. A single Scrolled event after the
        // loop reports the whole move.
        if (m_allFetched || fetch(1, false) == 0) {
            m_eof = true;
            break;
        }
        // The new row read, the rows behind it go.
        ++m_cursor;
        // Example: with 3 rows passed and 1 row held, fetching a second row sets the cursor to 1,
        // raises passed to 4, drops the old row, and sets the cursor back to 0. The record number
        // goes from 4 to 5.
        m_passed += m_cursor;
        m_rows.dropRowsBefore(m_cursor);
        m_cursor = 0;
    }
    if (RecNo() != start)
        notify(Event::Scrolled);
    return RecNo() - start;
}

void DataSet::checkNotBehind(int recNo) const
{
    if (m_passed > 0 && recNo <= m_passed)
        throw DatabaseError(withName(QStringLiteral("O conjunto de dados só avança: o registro %1 já foi lido e descartado")
                                         .arg(std::max(1, recNo))));
}

// Moves the cursor; the links hear of it only when it moved.
void DataSet::scrollTo(int row)
{
    if (row == m_cursor)
        return;
    m_cursor = row;
    notify(Event::Scrolled);
}

void DataSet::checkBrowseMode()
{
    // Moving the cursor while editing posts the edit first.
    if (m_state == DataSetState::Edit)
        Post();
}

void DataSet::reset() noexcept
{
    m_rows.reset(static_cast<int>(m_fields.size()));
    m_editBuffer.clear();
    m_cursor = 0;
    m_passed = 0;
    m_bof = true;
    m_eof = true;
    // Marking the result complete makes fetch do nothing until Open clears the flag again.
    m_allFetched = true;
}

void DataSet::notify(Event event, int first, int last)
{
    // A link may go away while the others are told.
    const std::vector<DataSource*> links = m_links;
    for (DataSource* link : links) {
        // Links removed by an earlier handler are skipped.
        if (std::find(m_links.begin(), m_links.end(), link) != m_links.end())
            link->dataEvent(event, first, last);
    }
}

void DataSet::addLink(DataSource* link)
{
    if (std::find(m_links.begin(), m_links.end(), link) == m_links.end())
        m_links.push_back(link);
}

void DataSet::removeLink(DataSource* link)
{
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
}

}  // namespace zorva::db
