#pragma once

#include "Decimal.h"

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace zorva::erpdb::sql {

// One call of a library function from SQLite: its arguments read with Oracle's implicit
// conversions, and its result. Every accessor gives nothing for NULL (and for empty text,
// which Oracle does not have). Conversions that fail throw OracleError: ORA-01722 for
// text that is not a number, ORA-00932 for a BLOB where a value is expected.
class FunctionCall {
public:
    FunctionCall(sqlite3_context* context, int count, sqlite3_value** values)
        : m_context(context), m_count(count), m_values(values)
    {}

    int count() const { return m_count; }
    bool isText(int i) const;
    // A number as Oracle's decimal digits: text exactly as written, a REAL at 15 significant
    // digits (Decimal::fromComputed), since it may carry the noise of binary arithmetic.
    std::optional<Decimal> number(int i) const;
    // A number as a double, for arithmetic: INTEGER and REAL as they are, text as number().
    std::optional<double> real(int i) const;
    // A number truncated to a whole one (Oracle truncates positions and lengths).
    std::optional<std::int64_t> integer(int i) const;
    // Numbers as Oracle writes them (TO_CHAR without a mask).
    std::optional<std::string> text(int i) const;
    // A day number; text is read as dd/mm/yyyy [hh24:mi:ss].
    std::optional<double> date(int i) const;

    void setNull();
    // Whole numbers as integers, others as reals.
    void setNumber(const Decimal& value);
    void setReal(double value);
    // A text past Oracle's longest (4000 bytes) fails with ORA-01489.
    void setText(const std::optional<std::string>& value);
    // The argument as it came, of whatever type.
    void setArgument(int i);

private:
    sqlite3_context* m_context;
    int m_count;
    sqlite3_value** m_values;
};

using FunctionBody = void (*)(FunctionCall&);

// The bytes of text and BLOB the library's functions have read and written on this thread
// since the last call: work done inside one step of SQLite's virtual machine, which the
// statement's work limit counts beside the steps.
std::uint64_t takeFunctionWork();

// Registers `body` as the SQLite function `name` for each number of arguments from
// `minArguments` to `maxArguments` (-1: any number). An OracleError it throws fails the
// statement with the message "ORA-nnnnn: text".
void registerFunction(sqlite3* db, const char* name, int minArguments, int maxArguments, FunctionBody body);

}  // namespace zorva::erpdb::sql
