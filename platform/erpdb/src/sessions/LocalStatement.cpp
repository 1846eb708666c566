#include "LocalStatement.h"

#include "AsciiCase.h"
#include "LocalSession.h"
#include "functions/DateFormat.h"
#include "sql/SqlPrinter.h"

#include "core/ScopeGuard.h"

#include "erpdb/Calendar.h"
#include "erpdb/OracleError.h"

#include <sqlite3.h>

#include <algorithm>

namespace zorva::erpdb {
namespace {

// Oracle's type of a table column from its declared type.
std::optional<ColumnType> declaredType(const char* declared)
{
    if (!declared)
        return std::nullopt;
    const std::string type = upperAscii(declared);
    const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
    if (has("DATE"))
        return ColumnType::Date;
    if (has("NUM") || has("INT") || has("REAL") || has("DEC") || has("FLOAT") || has("DOUBLE"))
        return ColumnType::Number;
    if (has("CHAR") || has("TEXT") || has("CLOB"))
        return ColumnType::Text;
    if (has("BLOB"))
        return ColumnType::Blob;
    return std::nullopt;
}

// Oracle's type of a computed column, as the translator typed it.
ColumnType typeOfKind(sql::ColumnKind kind)
{
    switch (kind) {
    case sql::ColumnKind::Number:
        return ColumnType::Number;
    case sql::ColumnKind::Date:
        return ColumnType::Date;
    default:
        return ColumnType::Text;
    }
}

ColumnType storedType(int storageClass)
{
    switch (storageClass) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return ColumnType::Number;
    case SQLITE_BLOB:
        return ColumnType::Blob;
    default:
        return ColumnType::Text;
    }
}

void bindValue(sqlite3_stmt* stmt, int index, const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        sqlite3_bind_null(stmt, index);
        break;
    case Value::Kind::Integer:
        sqlite3_bind_int64(stmt, index, value.asInteger());
        break;
    case Value::Kind::Real:
        sqlite3_bind_double(stmt, index, value.asDouble());
        break;
    case Value::Kind::Date:
        sqlite3_bind_double(stmt, index, value.asDate().days);
        break;
    case Value::Kind::Text: {
        // Oracle has no empty text: '' is NULL.
        const std::string_view text = value.textView();
        if (text.empty())
            sqlite3_bind_null(stmt, index);
        else
            sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Kind::Blob: {
        const Blob& bytes = value.asBlob();
        if (bytes.empty())
            sqlite3_bind_zeroblob(stmt, index, 0);
        else
            sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// The most memory one query's result may take while it is held for its reader: past it
// the query fails with ORA-04030 instead of exhausting the machine. Far above any result
// the ERP's reports read (the forecast's rows over 100 000 order items take a few MB).
constexpr std::size_t kMaxHeldResultBytes = 256'000'000;

// What a held value costs: the value itself and the text or bytes it owns.
std::size_t heldBytes(const Value& value)
{
    const std::size_t owned = value.kind() == Value::Kind::Blob ? value.asBlob().size() : value.textView().size();
    return sizeof(Value) + owned;
}

[[noreturn]] void resultTooLarge(std::size_t bytes)
{
    throw OracleError(4030, "out of process memory when trying to allocate " + std::to_string(bytes) +
                                " bytes (query result,rows held)");
}

// A day number read as a date: date arithmetic can leave Oracle's range of dates
// (SYSDATE - 1E300), which Oracle refuses instead of giving a date.
Value dateValue(double days)
{
    return Value::date({sql::checkedDate(days)});
}

}  // namespace

LocalStatement::LocalStatement(std::shared_ptr<SessionCore> core, sql::Translation translation)
    : m_core(std::move(core)), m_translation(std::move(translation))
{
    const auto& names = m_translation.parameters;
    for (const auto& sqliteText : m_translation.statements) {
        m_handles.emplace_back(m_core->connection.get(), sqliteText);
        std::vector<int>& indexes = m_parameterIndexes.emplace_back();
        for (const std::string& name : names)
            indexes.push_back(sqlite3_bind_parameter_index(m_handles.back().get(), (":" + name).c_str()));
    }
    m_values.resize(names.size());
    if (isQuery() && m_handles.size() != 1)
        throw OracleError(600, "internal error code, arguments: [query translated into " +
                                   std::to_string(m_handles.size()) + " statements]");
    learnColumnTypes(false);
}

const std::vector<std::string>& LocalStatement::parameterNames() const
{
    return m_translation.parameters;
}

void LocalStatement::bind(std::string_view name, const Value& value)
{
    if (!name.empty() && name.front() == ':')
        name.remove_prefix(1);
    // The names are kept upper-case; a bind per row of a bulk load compares without copying.
    const auto& names = m_translation.parameters;
    const auto found = std::find_if(names.begin(), names.end(), [name](const std::string& upper) {
        return std::equal(upper.begin(), upper.end(), name.begin(), name.end(),
                          [](char u, char c) { return u == upperAscii(c); });
    });
    if (found == names.end())
        throw OracleError(1036, "illegal variable name/number");
    m_values[static_cast<std::size_t>(found - names.begin())] = value;
}

void LocalStatement::clearBindings()
{
    std::fill(m_values.begin(), m_values.end(), std::nullopt);
}

void LocalStatement::bindAll(std::size_t handle)
{
    sqlite3_stmt* stmt = m_handles[handle].get();
    sqlite3_clear_bindings(stmt);
    const std::vector<int>& indexes = m_parameterIndexes[handle];
    for (std::size_t parameter = 0; parameter < m_values.size(); ++parameter)
        if (indexes[parameter] > 0)  // a statement of a block may use only some of the block's parameters
            bindValue(stmt, indexes[parameter], *m_values[parameter]);
}

void LocalStatement::setStreaming(bool on)
{
    m_streaming = on;
}

void LocalStatement::execute()
{
    m_rows.clear();
    m_rowCount = 0;
    m_nextRow = 0;
    m_rowsAffected = 0;
    m_running = false;
    m_stepped = false;
    for (auto& handle : m_handles)
        handle.reset();

    if (m_translation.kind == sql::Translation::Kind::SetRole) {
        m_core->setRole(m_translation.role, m_translation.rolePassword);
        return;
    }
    const auto& names = m_translation.parameters;
    if (std::find(m_values.begin(), m_values.end(), std::nullopt) != m_values.end())
        throw OracleError(1008, "not all variables bound");
    for (const auto& name : m_translation.textParameters) {
        const auto position = static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
        if (position < m_values.size() && m_values[position]->kind() == Value::Kind::Date)
            throw OracleError(3001, "unimplemented feature: a date bound to :" + name + " where text is needed");
    }
    // SYSDATE is one moment for the whole statement, as in Oracle.
    m_core->state.statementTime.reset();

    switch (m_translation.kind) {
    case sql::Translation::Kind::Query: {
        core::ScopeGuard dropRows([this] {
            m_rows.clear();
            m_rowCount = 0;
        });  // a failed query has no rows, not the first few
        runQuery();
        dropRows.dismiss();
        break;
    }
    case sql::Translation::Kind::Dml:
        runDml();
        break;
    case sql::Translation::Kind::Block:
        runBlock();
        break;
    case sql::Translation::Kind::SetRole:
        break;
    }
}

void LocalStatement::runQuery()
{
    StatementHandle& handle = m_handles.front();
    bindAll(0);
    if (m_streaming) {
        // The first step runs the query (a sort happens here) and types the columns; the
        // statement then stands on the first row, holding its snapshot, until next() ends it.
        core::ScopeGuard endRun([&handle] { handle.reset(); });
        m_stepped = handle.step();
        learnColumnTypes(m_stepped);
        m_running = m_stepped;
        if (m_running)
            endRun.dismiss();
        return;
    }
    // The whole result is read now and the statement reset: an unfinished statement would
    // hold the connection's read snapshot, hiding other sessions' later commits from every
    // statement of this session and making its next write fail. It also gives the query
    // Oracle's read consistency: the rows as of execute(). What is held is bounded.
    core::ScopeGuard endRun([&handle] { handle.reset(); });  // also when reading a row fails
    bool onRow = handle.step();
    learnColumnTypes(onRow);
    const int columns = columnCount();
    std::size_t held = 0;
    while (onRow) {
        for (int i = 0; i < columns; ++i) {
            m_rows.push_back(currentValue(i));
            held += heldBytes(m_rows.back());
        }
        if (held > kMaxHeldResultBytes)
            resultTooLarge(held);
        ++m_rowCount;
        onRow = handle.step();
    }
}

bool LocalStatement::nextStreamed()
{
    StatementHandle& handle = m_handles.front();
    m_rows.clear();
    // When a row fails, the run is over, its snapshot let go and no row current.
    core::ScopeGuard endRun([this, &handle] {
        handle.reset();
        m_running = false;
        m_stepped = false;
        m_rows.clear();
        m_nextRow = m_rowCount + 1;
    });
    if (m_running && !m_stepped)
        m_stepped = handle.step();
    if (!m_stepped)
        return false;  // the guard ends the run
    holdCurrentRow();
    m_stepped = false;
    m_nextRow = ++m_rowCount;
    endRun.dismiss();
    return true;
}

void LocalStatement::holdCurrentRow()
{
    for (int i = 0; i < columnCount(); ++i)
        m_rows.push_back(currentValue(i));
}

void LocalStatement::runDml()
{
    sqlite3* db = m_core->connection.get();
    for (std::size_t i = 0; i < m_handles.size(); ++i) {
        StatementHandle& handle = m_handles[i];
        bindAll(i);
        handle.run();
        if (!sqlite3_stmt_readonly(handle.get()))
            m_rowsAffected += sqlite3_changes64(db);
        handle.reset();
    }
}

void LocalStatement::runBlock()
{
    // A block that fails undoes all it did, as an Oracle block whose exception reaches the caller.
    Savepoint savepoint(m_core->connection.get(), "ZORVA_BLOCK");
    runDml();
    savepoint.release();
}

bool LocalStatement::isQuery() const
{
    return m_translation.kind == sql::Translation::Kind::Query;
}

bool LocalStatement::next()
{
    if (m_streaming && isQuery())
        return nextStreamed();
    if (m_nextRow >= m_rowCount) {
        m_nextRow = m_rowCount + 1;  // after the last row: no current row
        return false;
    }
    ++m_nextRow;
    return true;
}

int LocalStatement::columnCount() const
{
    return isQuery() ? sqlite3_column_count(m_handles.front().get()) : 0;
}

void LocalStatement::checkColumn(int column) const
{
    if (column < 0 || column >= columnCount())
        throw OracleError(1007, "variable not in select list");
}

std::string LocalStatement::columnName(int column) const
{
    checkColumn(column);
    const char* name = sqlite3_column_name(m_handles.front().get(), column);
    return sql::oracleName(name ? name : "");
}

ColumnType LocalStatement::columnType(int column) const
{
    checkColumn(column);
    return m_columnTypes[static_cast<std::size_t>(column)];
}

void LocalStatement::learnColumnTypes(bool onFirstRow)
{
    m_columnTypes.clear();
    if (!isQuery())
        return;
    sqlite3_stmt* stmt = m_handles.front().get();
    const auto& kinds = m_translation.columnKinds;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        ColumnType type = ColumnType::Text;
        const auto index = static_cast<std::size_t>(i);
        const sql::ColumnKind kind = index < kinds.size() ? kinds[index] : sql::ColumnKind::Unknown;
        if (const auto declared = declaredType(sqlite3_column_decltype(stmt, i)))
            type = *declared;
        else if (kind != sql::ColumnKind::Unknown)
            type = typeOfKind(kind);
        else if (onFirstRow)
            type = storedType(sqlite3_column_type(stmt, i));
        m_columnTypes.push_back(type);
    }
}

const Value& LocalStatement::value(int column) const
{
    checkColumn(column);
    if (m_nextRow == 0 || m_nextRow > m_rowCount)
        throw OracleError(1002, "fetch out of sequence");
    const std::size_t heldRow = m_streaming ? 0 : m_nextRow - 1;
    return m_rows[heldRow * m_columnTypes.size() + static_cast<std::size_t>(column)];
}

// The value of the row the SQLite statement stands on, in the column's Oracle type.
Value LocalStatement::currentValue(int column) const
{
    sqlite3_stmt* stmt = m_handles.front().get();
    const ColumnType type = m_columnTypes[static_cast<std::size_t>(column)];
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return Value::null();
    case SQLITE_INTEGER: {
        const auto number = sqlite3_column_int64(stmt, column);
        if (type == ColumnType::Date)
            return dateValue(static_cast<double>(number));
        return type == ColumnType::Text ? Value::text(Value::integer(number).asText()) : Value::integer(number);
    }
    case SQLITE_FLOAT: {
        const double number = sqlite3_column_double(stmt, column);
        if (type == ColumnType::Date)
            return dateValue(number);
        return type == ColumnType::Text ? Value::text(Value::real(number).asText()) : Value::real(number);
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
        return Value::blob(Blob(bytes, bytes + sqlite3_column_bytes(stmt, column)));
    }
    default: {
        std::string text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                         static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
        if (text.empty())
            return Value::null();  // Oracle has no empty text
        if (type == ColumnType::Date)
            if (const auto parsed = parseDateTime(text))
                return Value::date(*parsed);
        return Value::text(std::move(text));
    }
    }
}

long long LocalStatement::rowsAffected() const
{
    return m_rowsAffected;
}

}  // namespace zorva::erpdb
