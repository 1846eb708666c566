/*
 * Maps a failed libpq result to the OracleError the embedded engine would raise for the same
 * fault. oracleErrorOf reads the SQLSTATE, the primary message and the schema, table, column and
 * constraint fields. It then tries, in order: an ORA- message the ERP raised itself, a lost
 * connection, a fixed SQLSTATE table, shape errors told apart by message text, and privilege and
 * unknown-name cases that need the message or a catalogue query. A state that nothing matches
 * becomes ORA-00600, carrying the state and the message.
 */
#include "AsciiCase.h"
#include "PgConnection.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace zorva::erpdb {
namespace {

std::string field(const PGresult* result, int code)
{
    // Empty for a missing result or for a field the server did not send, so callers can compare
    // strings without checking for null.
    const char* text = result ? PQresultErrorField(result, code) : nullptr;
    return text ? text : "";
}

// The ERP's own error raised by its routines: "ORA-nnnnn: text" as written.
std::optional<OracleError> erpError(const std::string& message)
{
    // The shape is fixed: "ORA-" at positions 0 to 3, five digits at 4 to 8 and a colon at 9. For
    // example, "ORA-20001:  x" gives 20001 and "x", since the spaces after the colon are skipped.
    if (message.size() < 10 || message.compare(0, 4, "ORA-") != 0 || message[9] != ':')
        return std::nullopt;
    const std::string digits = message.substr(4, 5);
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    std::size_t textAt = 10;
    while (textAt < message.size() && message[textAt] == ' ')
        ++textAt;
    return OracleError(std::stoi(digits), message.substr(textAt));
}

// The object a privilege error names: permission denied for table X / schema X.
std::string deniedObject(const std::string& message)
{
    // Takes the last word of the message: "permission denied for table conta" gives "conta". A
    // message with no space gives an empty name.
    const auto at = message.rfind(' ');
    return at == std::string::npos ? std::string() : message.substr(at + 1);
}

// The embedded engine answers ORA-00942 for an object the user may not use at all (it does
// not exist for them) and ORA-01031 for a change to one they may read.
OracleError privilegeError(PGconn* conn, const std::string& message)
{
    const OracleError notFound(942, "table or view does not exist");
    const bool onRelation =
        message.find("for table") != std::string::npos || message.find("for view") != std::string::npos;
    // A denied function is a forbidden action (ORA-01031); a denied schema or any other object
    // behaves as if it were missing.
    if (!onRelation)
        return message.find("for function") != std::string::npos ? OracleError(1031, "insufficient privileges")
                                                                 : notFound;
    // The failed statement ended its transaction, so the connection can still be asked.
    if (PQtransactionStatus(conn) != PQTRANS_IDLE)
        PQclear(PQexec(conn, "ROLLBACK"));
    const std::string object = deniedObject(message);
    const char* values[] = {object.c_str()};
    // Looks at every relation of that name in any schema; one readable match is enough for
    // ORA-01031. If this query fails, canRead is false and the answer is ORA-00942.
    PgResult readable(PQexecParams(conn,
                                   "SELECT 1 FROM pg_catalog.pg_class c WHERE c.relname = $1"
                                   " AND pg_catalog.has_table_privilege(c.oid, 'SELECT')",
                                   1, nullptr, values, nullptr, nullptr, 0),
                      PQclear);
    const bool canRead = readable && PQresultStatus(readable.get()) == PGRES_TUPLES_OK && PQntuples(readable.get()) > 0;
    return canRead ? OracleError(1031, "insufficient privileges") : notFound;
}

// The first name the message quotes: column "x" does not exist.
std::string quotedPart(const std::string& message)
{
    // Returns the text between the first two double quotes, so column "saldo" does not exist gives
    // saldo. With fewer than two quotes the result is empty.
    const auto open = message.find('"');
    const auto close = open == std::string::npos ? open : message.find('"', open + 1);
    return close == std::string::npos ? std::string() : message.substr(open + 1, close - open - 1);
}

std::string upperQuoted(const std::string& name)
{
    return "\"" + upperAscii(name) + "\"";
}

// The column of `column "x" does not exist` or `column d.Dummy does not exist` as Oracle
// names it: each part quoted, a folded (lower-case) part in Oracle's upper case.
std::string missingColumn(const std::string& message)
{
    // When the server quoted nothing and the message is about a column, the dotted name is rebuilt
    // part by part. Otherwise the quoted name is upper-cased, and a message that has neither gives
    // a pair of empty quotes.
    std::string quoted = quotedPart(message);
    if (quoted.empty() && message.starts_with("column ")) {
        const std::string name = message.substr(7, message.find(" does not exist") - 7);
        std::string out;
        // Each part ends at the next dot or at the end of the name. The condition start <= size
        // lets the last part run, after which start passes the end. For example, d.Dummy gives
        // "D"."Dummy", because only an all-lower-case part is upper-cased.
        for (std::size_t start = 0; start <= name.size();) {
            const std::size_t dot = std::min(name.find('.', start), name.size());
            const std::string part = name.substr(start, dot - start);
            out += (out.empty() ? "" : ".") + std::string("\"") + (part == lowerAscii(part) ? upperAscii(part) : part) +
                   "\"";
            start = dot + 1;
        }
        return out;
    }
    return upperQuoted(quoted);
}

// Mistakes in a statement's shape that Oracle finds before it runs and the server only
// when it plans it: told apart by the server's message where one SQLSTATE covers several.
std::optional<OracleError> shapeError(const std::string& state, const std::string& message)
{
    const auto says = [&](const char* text) { return message.find(text) != std::string::npos; };
    // Each of these SQLSTATEs means one Oracle error. 42803 (grouping) and 42601 (syntax) each
    // cover several, so they are split by message text.
    if (state == "42P10")
        return OracleError(1785, "ORDER BY item must be the number of a SELECT-list expression");
    if (state == "22025")
        return OracleError(1425, "escape character must be character string of length 1");
    if (state == "42P20")
        return OracleError(30483, "window functions are not allowed here");
    if (state == "42803")
        return says("GROUP BY clause") ? OracleError(979, "not a GROUP BY expression")
                                       : OracleError(934, "group function is not allowed here");
    if (state != "42601")
        return std::nullopt;
    if (says("UNION query must") || says("INTERSECT query must") || says("EXCEPT query must"))
        return OracleError(1789, "query block has incorrect number of result columns");
    if (says("must return only one column") || says("more expressions than target columns"))
        return OracleError(913, "too many values");
    if (says("more target columns than expressions"))
        return OracleError(947, "not enough values");
    // Any other syntax error becomes ORA-00933.
    return OracleError(933, "SQL command not properly ended");
}

}  // namespace

OracleError oracleErrorOf(PGconn* conn, const PGresult* result)
{
    const std::string state = field(result, PG_DIAG_SQLSTATE);
    std::string message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    // There is no primary message when the result is missing or the failure happened in the
    // client; libpq's connection message is used in its place.
    if (message.empty())
        message = PQerrorMessage(conn);
    // Checked first, so an ERP routine's ORA- text passes through whatever SQLSTATE it carries.
    if (auto own = erpError(message))
        return *own;
    // A broken connection outranks the SQLSTATE, whatever the result says.
    if (PQstatus(conn) == CONNECTION_BAD)
        return OracleError(3113, "end-of-file on communication channel");
    const std::string schema = field(result, PG_DIAG_SCHEMA_NAME);
    const std::string table = field(result, PG_DIAG_TABLE_NAME);
    const std::string column = field(result, PG_DIAG_COLUMN_NAME);
    const std::string constraint = field(result, PG_DIAG_CONSTRAINT_NAME);
    // Schema and constraint are joined and upper-cased: zorva_fis and pk_x give ZORVA_FIS.PK_X.
    if (state == "23505")
        return OracleError(1, "unique constraint (" + upperAscii(schema + "." + constraint) + ") violated");
    if (state == "23502")
        return OracleError(1400, "cannot insert NULL into (" + upperQuoted(schema) + "." + upperQuoted(table) + "." +
                                     upperQuoted(column) + ")");
    // Deleting or updating a referenced parent gives ORA-02292, and inserting a child without its
    // parent gives ORA-02291; the message text tells them apart.
    if (state == "23503")
        return message.find("still referenced") != std::string::npos ||
                       message.find("update or delete") != std::string::npos
                   ? OracleError(2292, "integrity constraint violated - child record found")
                   : OracleError(2291, "integrity constraint violated - parent key not found");
    if (state == "23514")
        return OracleError(2290, "check constraint (" + upperAscii(schema + "." + constraint) + ") violated");
    if (state == "22012")
        return OracleError(1476, "divisor is equal to zero");
    if (state == "22P02")
        return OracleError(1722, "invalid number");
    if (state == "22007")
        return OracleError(1858, "a non-numeric character was found where a numeric was expected");
    // Out-of-range timestamps and intervals become the year error; every other 22008 becomes the
    // day-of-month error.
    if (state == "22008" && (message.starts_with("timestamp out of") || message.starts_with("interval out of")))
        return OracleError(1841, "(full) year must be between -4713 and +9999, and not be 0");
    if (state == "22008")
        return OracleError(1847, "day of month must be between 1 and last day of month");
    if (state == "22003")
        return OracleError(1426, "numeric overflow");
    if (state == "22001")
        return OracleError(12899, "value too large for column");
    if (state == "P0002")
        return OracleError(1403, "no data found");
    if (state == "P0003")
        return OracleError(1422, "exact fetch returns more than requested number of rows");
    if (state == "21000")
        return OracleError(1427, "single-row subquery returns more than one row");
    if (auto shape = shapeError(state, message))
        return *shape;
    if (state == "42501")
        return privilegeError(conn, message);
    if (state == "42P01" || state == "3F000")
        return OracleError(942, "table or view does not exist");
    // The server's column field is preferred; without it, the name is taken from the message text.
    if (state == "42703")
        return OracleError(904, (column.empty() ? missingColumn(message) : upperQuoted(column)) + ": invalid identifier");
    // An undefined operator is a type clash; any other 42883 is treated as an unknown name.
    if (state == "42883" && message.starts_with("operator does not exist"))
        return OracleError(932, "inconsistent datatypes (" + message + ")");
    if (state == "42883")
        return OracleError(904, "invalid identifier (" + message + ")");
    if (state == "42846")
        return OracleError(932, "inconsistent datatypes (" + message + ")");
    // Only a 55000 whose message mentions a view maps here; any other 55000 falls through to the
    // internal error.
    if (state == "55000" && message.find("view") != std::string::npos)
        return OracleError(1732, "data manipulation operation not legal on this view");
    if (state == "55P03")
        return OracleError(54, "resource busy and acquire with NOWAIT specified or timeout expired");
    if (state == "40P01")
        return OracleError(60, "deadlock detected while waiting for resource");
    if (state == "40001")
        return OracleError(8177, "can't serialize access for this transaction");
    if (state == "57014")
        return OracleError(1013, "user requested cancel of current operation");
    // Every 08 (connection exception) state and an administrator shutdown mean the session is
    // gone.
    if (state.starts_with("08") || state == "57P01")
        return OracleError(3113, "end-of-file on communication channel");
    if (state == "53100")
        return OracleError(1653, "unable to extend table: the disk is full");
    if (state == "53200")
        return OracleError(4030, "out of process memory when trying to allocate memory (database heap,statement)");
    // The fallback keeps the SQLSTATE and the message for diagnosis.
    return OracleError(600, "internal error code, arguments: [" + state + "] [" + message + "]");
}

}  // namespace zorva::erpdb
