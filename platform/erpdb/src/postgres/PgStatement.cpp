/*
 * Runs a translated Oracle statement on the server and presents its results in Oracle's terms. The
 * constructor renumbers each translated part's $n so that each part receives only its own
 * parameters. bind stores values by upper-case name. execute checks the bindings, takes the
 * session's busy mutex, then runs a role change, a single query, or a sequence of parts. A query's
 * rows are converted at once from libpq's text form into Values, and next, value and the column
 * accessors read only that copy.
 */
#include "PgStatement.h"

#include "AsciiCase.h"
#include "PgSession.h"

#include "erpdb/Calendar.h"
#include "erpdb/OracleError.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace zorva::erpdb {
namespace {

// The translation names every result column as Oracle does (AS "NAME"), except a "*" over
// a stored table or view: those come with the server's folded names, Oracle's upper-case.
std::string oracleColumnName(const std::string& name, const std::string& sql)
{
    // Looks for the name in double quotes anywhere in the translated SQL. An unquoted "codigo"
    // from a "*" becomes "CODIGO", while a name with any upper-case letter is kept as it is.
    const bool named = sql.find('"' + name + '"') != std::string::npos;
    return named || name != lowerAscii(name) ? name : upperAscii(name);
}

// Type OIDs of PostgreSQL's built-in types (pg_type.h).
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kDate = 1082,
              kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700;

ColumnType typeOfOid(Oid type)
{
    switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kFloat4:
    case kFloat8:
    case kNumeric:
    case kBool:
        return ColumnType::Number;
    case kDate:
    case kTimestamp:
    case kTimestampTz:
        return ColumnType::Date;
    case kBytea:
        return ColumnType::Blob;
    default:
        return ColumnType::Text;
    }
}

std::string numberText(double value)
{
    char buffer[32];
    // %.17g gives enough significant digits for the text to read back as the same double.
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// A value sent as text: dates as timestamps, the empty text as NULL (Oracle has none).
std::optional<std::string> parameterText(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        return std::nullopt;
    case Value::Kind::Integer:
        return std::to_string(value.asInteger());
    case Value::Kind::Real:
        return numberText(value.asDouble());
    case Value::Kind::Date:
        return timestampText(value.asDate());
    case Value::Kind::Text:
        // An empty text binds as NULL, exactly like Value::Kind::Null.
        if (value.textView().empty())
            return std::nullopt;
        return std::string(value.textView());
    case Value::Kind::Blob: {
        const Blob& bytes = value.asBlob();
        // This is PostgreSQL's hex bytea input form: byte 0xA7 becomes "a7" after the leading \x.
        std::string hex = "\\x";
        static const char* digits = "0123456789abcdef";
        for (const std::uint8_t byte : bytes) {
            hex += digits[byte >> 4];
            hex += digits[byte & 15];
        }
        return hex;
    }
    }
    // Reached only if kind() returns a value outside the listed ones.
    return std::nullopt;
}

Value numberValue(const char* text)
{
    const std::string_view view(text);
    // Text with no decimal point or exponent and under 19 characters fits a long long. "42" reads
    // as the integer 42; "3.50" or a 19-digit value reads as a double.
    if (view.find_first_of(".eE") == std::string_view::npos && view.size() < 19)
        return Value::integer(std::strtoll(text, nullptr, 10));
    return Value::real(std::strtod(text, nullptr));
}

Value dateValue(const char* text)
{
    CivilTime t;
    // Zeroed first because a date-only text fills only year, month and day. Fractional seconds or
    // a zone offset stop the scan and are dropped.
    t.hour = t.minute = t.second = 0;
    std::sscanf(text, "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second);
    return Value::date(toDateTime(t));
}

Value blobValue(const char* text)
{
    std::size_t length = 0;
    // libpq allocates the unescaped bytes; they are copied into the Blob before PQfreemem releases
    // them.
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
    Blob blob(bytes, bytes + length);
    PQfreemem(bytes);
    return Value::blob(std::move(blob));
}

Value cellValue(const PGresult* result, int row, int column)
{
    if (PQgetisnull(result, row, column))
        return Value::null();
    const char* text = PQgetvalue(result, row, column);
    const Oid type = PQftype(result, column);
    // Handled before typeOfOid, which maps bool to Number; numberValue would read "t" as 0.
    if (type == kBool)
        return Value::integer(text[0] == 't' ? 1 : 0);
    switch (typeOfOid(type)) {
    case ColumnType::Number:
        return numberValue(text);
    case ColumnType::Date:
        return dateValue(text);
    case ColumnType::Blob:
        return blobValue(text);
    case ColumnType::Text:
        break;
    }
    // Oracle has no empty text: PostgreSQL's '' reads as NULL.
    return text[0] ? Value::text(text) : Value::null();
}

// Renumbers the $n of one statement of a block to the parameters it uses itself, so that
// the server is never asked the type of a parameter the statement does not name.
std::pair<std::string, std::vector<std::size_t>> renumbered(const std::string& sql)
{
    std::string out;
    std::vector<std::size_t> uses;
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // Characters inside single or double quotes are copied untouched, so a '$1' in a literal
        // stays. A doubled quote closes and reopens the quote, which keeps the state right.
        if (quote) {
            quote = c == quote ? 0 : quote;
            out += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
            continue;
        }
        // A $ not followed by a digit is copied as is.
        if (c != '$' || i + 1 >= sql.size() || !std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            out += c;
            continue;
        }
        std::size_t end = i + 1;
        while (end < sql.size() && std::isdigit(static_cast<unsigned char>(sql[end])))
            ++end;
        // Converts to a zero-based index into the statement's parameter list.
        const std::size_t parameter = std::stoul(sql.substr(i + 1, end - i - 1)) - 1;
        // Example: "SET a = $3 WHERE b = $1 OR c = $3" becomes "SET a = $1 WHERE b = $2 OR c = $1"
        // with uses {2, 0}. A repeated $3 reuses the new number it got first.
        auto it = std::find(uses.begin(), uses.end(), parameter);
        if (it == uses.end())
            it = uses.insert(uses.end(), parameter);
        out += "$" + std::to_string(it - uses.begin() + 1);
        // Skips the digits just read; the loop's ++i then moves past the last one.
        i = end - 1;
    }
    return {out, uses};
}

// A routine that failed keeps its list of problems across the rollback: its error's detail
// carries them, and they are stored again for the session.
constexpr std::string_view kPendingPrefix = "zorva-pending:";

}  // namespace

PgStatement::PgStatement(std::shared_ptr<PgSessionCore> core, sql::Translation translation)
    : m_core(std::move(core)), m_translation(std::move(translation))
{
    for (const std::string& sql : m_translation.statements) {
        auto [text, uses] = renumbered(sql);
        m_parts.push_back({std::move(text), std::move(uses)});
    }
    // runQuery reads only the first part, so a query must translate into exactly one.
    if (isQuery() && m_parts.size() != 1)
        throw OracleError(600, "internal error code, arguments: [query translated into " +
                                   std::to_string(m_parts.size()) + " statements]");
}

const std::vector<std::string>& PgStatement::parameterNames() const
{
    return m_translation.parameters;
}

void PgStatement::bind(std::string_view name, const Value& value)
{
    // ":cod", "COD" and "cod" all address the same parameter.
    std::string key = upperAscii(name);
    if (!key.empty() && key.front() == ':')
        key.erase(0, 1);
    const auto& names = m_translation.parameters;
    if (std::find(names.begin(), names.end(), key) == names.end())
        throw OracleError(1036, "illegal variable name/number");
    // Binding a name again replaces its value. Values stay across executions until clearBindings.
    m_values[key] = value;
}

void PgStatement::clearBindings()
{
    m_values.clear();
}

std::vector<std::optional<std::string>> PgStatement::parametersOf(const Part& part) const
{
    std::vector<std::optional<std::string>> values;
    // Values follow the part's own $1, $2 order produced by renumbered.
    for (const std::size_t index : part.uses) {
        const std::string& name = m_translation.parameters.at(index);
        const auto it = m_values.find(name);
        if (it == m_values.end())
            throw OracleError(1008, "not all variables bound");
        values.push_back(parameterText(it->second));
    }
    return values;
}

void PgStatement::execute()
{
    // Results are cleared first, so a failed execute leaves no rows from an earlier run.
    m_rows.clear();
    m_nextRow = 0;
    m_rowsAffected = 0;
    // These checks come before the lock, so an unbound or misbound parameter fails without waiting
    // for another statement.
    for (const std::string& name : m_translation.parameters)
        if (!m_values.count(name))
            throw OracleError(1008, "not all variables bound");
    // As on the embedded engine: the date's text would depend on settings nobody sees.
    for (const std::string& name : m_translation.textParameters)
        if (m_values.at(name).kind() == Value::Kind::Date)
            throw OracleError(3001, "unimplemented feature: a date bound to :" + name + " where text is needed");
    const std::lock_guard lock(m_core->busy);
    switch (m_translation.kind) {
    case sql::Translation::Kind::SetRole:
        // A role change uses neither the parts nor the bound values.
        m_core->setRole(m_translation.role, m_translation.rolePassword);
        break;
    case sql::Translation::Kind::Query:
        runQuery();
        break;
    case sql::Translation::Kind::Dml:
    case sql::Translation::Kind::Block:
        runBlock();
        break;
    }
}

void PgStatement::runQuery()
{
    const PgResult result = m_core->connection.exec(m_parts.front().sql, parametersOf(m_parts.front()));
    const int columns = PQnfields(result.get());
    const int rows = PQntuples(result.get());
    m_columnNames.clear();
    m_columnTypes.clear();
    const auto& kinds = m_translation.columnKinds;
    for (int c = 0; c < columns; ++c) {
        m_columnNames.emplace_back(oracleColumnName(PQfname(result.get(), c), m_parts.front().sql));
        ColumnType type = typeOfOid(PQftype(result.get(), c));
        // The translator's column kind only refines a column the server reports as text; a numeric
        // or date type from the server always wins. Only the declared type changes here, because
        // cellValue still converts by the server's OID.
        if (c < static_cast<int>(kinds.size()) && kinds[c] != sql::ColumnKind::Unknown && type == ColumnType::Text)
            type = kinds[c] == sql::ColumnKind::Number ? ColumnType::Number
                   : kinds[c] == sql::ColumnKind::Date ? ColumnType::Date
                                                       : ColumnType::Text;
        m_columnTypes.push_back(type);
    }
    m_rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(cellValue(result.get(), r, c));
        m_rows.push_back(std::move(row));
    }
}

// Rows a DML statement changed; a routine called by SELECT changes none that count.
long long changedRows(const PGresult* result)
{
    // PQcmdStatus and PQcmdTuples take a non-const PGresult, hence the const_cast. A status of
    // "UPDATE 3" counts 3, while "SELECT 1" from a routine call counts 0.
    const std::string_view status = PQcmdStatus(const_cast<PGresult*>(result));
    if (!status.starts_with("INSERT") && !status.starts_with("UPDATE") && !status.starts_with("DELETE") &&
        !status.starts_with("MERGE"))
        return 0;
    return std::atoll(PQcmdTuples(const_cast<PGresult*>(result)));
}

void PgStatement::runBlock()
{
    PgConnection& connection = m_core->connection;
    // A single part runs in the server's autocommit; only several parts are wrapped in one
    // transaction.
    const bool block = m_parts.size() > 1;
    try {
        if (block)
            connection.run("BEGIN");
        for (const Part& part : m_parts)
            m_rowsAffected += changedRows(connection.exec(part.sql, parametersOf(part)).get());
        if (block)
            connection.run("COMMIT");
    } catch (const OracleError&) {
        // A failure reports no changed rows, since the earlier parts of a block are rolled back.
        m_rowsAffected = 0;
        // The rollback calls PQexec directly and discards its result, so a failing rollback cannot
        // replace the error that is rethrown.
        if (PQtransactionStatus(connection.get()) != PQTRANS_IDLE)
            PQclear(PQexec(connection.get(), "ROLLBACK"));
        const std::string detail = connection.lastErrorDetail();
        // The text after the prefix goes back to the server only after the rollback, so the list
        // lost with the transaction is stored again outside it.
        if (detail.starts_with(kPendingPrefix))
            connection.exec("SELECT zorva_fis.pkg_contabilizacao__restaura_pendencias($1)",
                            {detail.substr(kPendingPrefix.size())});
        throw;
    }
}

bool PgStatement::isQuery() const
{
    return m_translation.kind == sql::Translation::Kind::Query;
}

bool PgStatement::next()
{
    // Past the last row there is no current row.
    if (m_nextRow <= m_rows.size())
        ++m_nextRow;
    // m_nextRow stops at size + 1, so next keeps returning false after the end. With no rows, the
    // first call already returns false.
    return m_nextRow <= m_rows.size();
}

int PgStatement::columnCount() const
{
    return static_cast<int>(m_columnNames.size());
}

void PgStatement::checkColumn(int column) const
{
    if (column < 0 || column >= columnCount())
        throw OracleError(1007, "variable not in select list");
}

std::string PgStatement::columnName(int column) const
{
    checkColumn(column);
    return m_columnNames[static_cast<std::size_t>(column)];
}

ColumnType PgStatement::columnType(int column) const
{
    checkColumn(column);
    return m_columnTypes[static_cast<std::size_t>(column)];
}

const Value& PgStatement::value(int column) const
{
    // Before the first next, or once next has passed the last row, there is no current row.
    if (m_nextRow == 0 || m_nextRow > m_rows.size())
        throw OracleError(1002, "fetch out of sequence");
    checkColumn(column);
    return m_rows[m_nextRow - 1][static_cast<std::size_t>(column)];
}

long long PgStatement::rowsAffected() const
{
    return m_rowsAffected;
}

}  // namespace zorva::erpdb
