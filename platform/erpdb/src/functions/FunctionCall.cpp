#include "FunctionCall.h"

#include "DateFormat.h"
#include "OracleText.h"

#include "erpdb/OracleError.h"

#include <sqlite3.h>

#include <algorithm>
#include <new>
#include <utility>

namespace zorva::erpdb::sql {

namespace {

thread_local std::uint64_t t_functionWork = 0;

// The bytes of the text and BLOB arguments; numbers are not asked for bytes, which
// would convert them to text.
std::uint64_t argumentBytes(int count, sqlite3_value** values)
{
    std::uint64_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        const int type = sqlite3_value_type(values[i]);
        if (type == SQLITE_TEXT || type == SQLITE_BLOB)
            bytes += static_cast<std::uint64_t>(sqlite3_value_bytes(values[i]));
    }
    return bytes;
}

void invoke(sqlite3_context* context, int count, sqlite3_value** values)
{
    const auto body = reinterpret_cast<FunctionBody>(sqlite3_user_data(context));
    t_functionWork += 1 + argumentBytes(count, values);
    FunctionCall call(context, count, values);
    try {
        body(call);
    } catch (const OracleError& error) {
        sqlite3_result_error(context, error.what(), -1);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    }
}

[[noreturn]] void blobNotExpected()
{
    throw OracleError(932, "inconsistent datatypes: expected - got BLOB");
}

}  // namespace

bool FunctionCall::isText(int i) const
{
    return sqlite3_value_type(m_values[i]) == SQLITE_TEXT;
}

std::optional<Decimal> FunctionCall::number(int i) const
{
    sqlite3_value* value = m_values[i];
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return Decimal::fromInteger(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return Decimal::fromComputed(sqlite3_value_double(value));
    case SQLITE_BLOB:
        blobNotExpected();
    default:
        break;
    }
    const std::optional<std::string> written = text(i);
    if (!written)
        return std::nullopt;
    if (std::optional<Decimal> parsed = Decimal::parse(*written))
        return parsed;
    throw OracleError(1722, "invalid number");
}

std::optional<double> FunctionCall::real(int i) const
{
    sqlite3_value* value = m_values[i];
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        break;
    }
    const std::optional<Decimal> parsed = number(i);
    return parsed ? std::optional<double>(parsed->toDouble()) : std::nullopt;
}

std::optional<std::int64_t> FunctionCall::integer(int i) const
{
    const std::optional<Decimal> value = number(i);
    if (!value)
        return std::nullopt;
    if (const auto whole = value->truncated(0).toInteger())
        return whole;
    throw OracleError(1426, "numeric overflow");
}

std::optional<std::string> FunctionCall::text(int i) const
{
    sqlite3_value* value = m_values[i];
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return number(i)->toText();
    case SQLITE_BLOB:
        blobNotExpected();
    default:
        break;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    std::string written(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
    if (written.empty())
        return std::nullopt;
    return written;
}

std::optional<double> FunctionCall::date(int i) const
{
    sqlite3_value* value = m_values[i];
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return checkedDate(sqlite3_value_double(value));  // date arithmetic may leave the range
    case SQLITE_BLOB:
        blobNotExpected();
    default:
        break;
    }
    const std::optional<std::string> written = text(i);
    if (!written)
        return std::nullopt;
    return DateFormat::parse(*written, "DD/MM/YYYY HH24:MI:SS");
}

void FunctionCall::setNull()
{
    sqlite3_result_null(m_context);
}

void FunctionCall::setNumber(const Decimal& value)
{
    if (const auto whole = value.toInteger())
        sqlite3_result_int64(m_context, *whole);
    else
        sqlite3_result_double(m_context, value.toDouble());
}

void FunctionCall::setReal(double value)
{
    sqlite3_result_double(m_context, value);
}

void FunctionCall::setText(const std::optional<std::string>& value)
{
    if (!value || value->empty())
        return sqlite3_result_null(m_context);
    if (value->size() > text::kMaxTextBytes)
        text::textTooLong();
    t_functionWork += value->size();
    sqlite3_result_text(m_context, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
}

void FunctionCall::setArgument(int i)
{
    sqlite3_result_value(m_context, m_values[i]);
}

std::uint64_t takeFunctionWork()
{
    return std::exchange(t_functionWork, 0);
}

void registerFunction(sqlite3* db, const char* name, int minArguments, int maxArguments, FunctionBody body)
{
    // Deterministic lets SQLite use the functions in indexes and compute constant calls
    // once; it still evaluates only the branch of a CASE that is taken.
    for (int arguments = minArguments; arguments <= std::max(minArguments, maxArguments); ++arguments) {
        const int rc = sqlite3_create_function_v2(db, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                  reinterpret_cast<void*>(body), invoke, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw OracleError(600, std::string("internal error code, arguments: [registering ") + name + "]");
    }
}

}  // namespace zorva::erpdb::sql
