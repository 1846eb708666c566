#include "SqliteErrors.h"

#include "Rights.h"
#include "sql/SqlPrinter.h"

#include "AsciiCase.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

namespace zorva::erpdb {
namespace {

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// "T.C" -> "T"."C", as Oracle quotes the parts of a name in its messages.
std::string quotedName(std::string_view name)
{
    std::string out = "\"";
    for (const char c : sql::oracleName(upperAscii(name)))
        out += c == '.' ? std::string("\".\"") : std::string(1, c);
    return out + "\"";
}

std::string afterColon(std::string_view message)
{
    const auto colon = message.find(": ");
    return std::string(colon == std::string_view::npos ? std::string_view{} : message.substr(colon + 2));
}

// Errors raised inside our own SQL functions already carry their Oracle form.
bool parseOracleText(std::string_view message, int& code, std::string& text)
{
    if (message.size() < 10 || !startsWith(message, "ORA-") || message[9] != ':')
        return false;
    code = 0;
    for (std::size_t i = 4; i < 9; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(message[i])))
            return false;
        code = code * 10 + (message[i] - '0');
    }
    text = std::string(message.substr(message.size() > 10 && message[10] == ' ' ? 11 : 10));
    return true;
}

bool isDelete(std::string_view sqlText)
{
    const auto first = sqlText.find_first_not_of(" \t\r\n(");
    return first != std::string_view::npos && upperAscii(sqlText.substr(first, 6)) == "DELETE";
}

OracleError fromConstraint(int rc, std::string_view message, std::string_view sqlText)
{
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return OracleError(1, "unique constraint (" + afterColon(message) + ") violated");
    case SQLITE_CONSTRAINT_NOTNULL:
        return OracleError(1400, "cannot insert NULL into (" + quotedName(afterColon(message)) + ")");
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        // SQLite does not say which side failed; a deletion can only strand children.
        if (isDelete(sqlText))
            return OracleError(2292, "integrity constraint violated - child record found");
        return OracleError(2291, "integrity constraint violated - parent key not found");
    case SQLITE_CONSTRAINT_CHECK:
        return OracleError(2290, "check constraint (" + afterColon(message) + ") violated");
    default:
        return OracleError(1, std::string(message));
    }
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// "table T has 2 columns but 3 values were supplied", "3 values for 2 columns": too many
// or too few values for the columns written.
std::optional<OracleError> fromValueCount(std::string_view message)
{
    const auto numberAfter = [&](std::string_view before) {
        const auto at = message.find(before);
        return at == std::string_view::npos ? -1L : std::strtol(message.data() + at + before.size(), nullptr, 10);
    };
    long values = 0, columns = 0;
    if (startsWith(message, "table ") && contains(message, " values were supplied")) {
        columns = numberAfter(" has ");
        values = numberAfter(" columns but ");
    } else if (contains(message, " values for ") && contains(message, " columns")) {
        values = numberAfter("");
        columns = numberAfter(" values for ");
    } else {
        return std::nullopt;
    }
    if (values > columns)
        return OracleError(913, "too many values");
    return OracleError(947, "not enough values");
}

// Mistakes in a statement SQLite finds as it prepares or runs it, with Oracle's codes.
std::optional<OracleError> fromStatementMistake(std::string_view message)
{
    if (contains(message, "ORDER BY term out of range") || contains(message, "ORDER BY term does not match any column"))
        return OracleError(1785, "ORDER BY item must be the number of a SELECT-list expression");
    if (startsWith(message, "SELECTs to the left and right of "))
        return OracleError(1789, "query block has incorrect number of result columns");
    if (message == "integer overflow")
        return OracleError(1426, "numeric overflow");
    if (startsWith(message, "ESCAPE expression must be a single character"))
        return OracleError(1425, "escape character must be character string of length 1");
    if (startsWith(message, "misuse of aggregate") || startsWith(message, "misuse of aliased aggregate") ||
        startsWith(message, "aggregate functions are not allowed in the GROUP BY clause"))
        return OracleError(934, "group function is not allowed here");
    if (startsWith(message, "misuse of window function") || startsWith(message, "misuse of aliased window function"))
        return OracleError(30483, "window functions are not allowed here");
    if (startsWith(message, "a NATURAL join may not have an ON or USING clause"))
        return OracleError(933, "SQL command not properly ended");
    if (startsWith(message, "cannot join using column ")) {
        const std::string_view rest = message.substr(25);
        return OracleError(904, quotedName(rest.substr(0, rest.find(' '))) + ": invalid identifier");
    }
    if (startsWith(message, "table ") && contains(message, " has no column named "))
        return OracleError(904, quotedName(message.substr(message.find(" has no column named ") + 21)) +
                                    ": invalid identifier");
    if (startsWith(message, "sub-select returns "))
        return OracleError(913, "too many values");
    if (message == "row value misused")
        return OracleError(920, "invalid relational operator");
    if (startsWith(message, "cannot modify ") && contains(message, " because it is a view"))
        return OracleError(1732, "data manipulation operation not legal on this view");
    if (startsWith(message, "unrecognized token"))
        return OracleError(911, "invalid character");
    if (startsWith(message, "too many columns in result set"))
        return OracleError(1792, "maximum number of columns in a table or view is 1000");
    // Oracle runs these; SQLite's grammar or its fixed bounds do not take them.
    if (message == "parser stack overflow")
        return OracleError(3001, "unimplemented feature: expressions nested this deep");
    if (message == "HAVING clause on a non-aggregate query")
        return OracleError(3001, "unimplemented feature: HAVING in a query without GROUP BY or group function");
    if (contains(message, "GROUP BY term out of range"))
        return OracleError(3001, "unimplemented feature: a number in GROUP BY");
    return fromValueCount(message);
}

OracleError fromGenericError(std::string_view message)
{
    if (startsWith(message, "no such table: ") || startsWith(message, "no such view: "))
        return OracleError(942, "table or view does not exist");
    if (startsWith(message, "no such column: "))
        return OracleError(904, quotedName(afterColon(message)) + ": invalid identifier");
    if (startsWith(message, "no such function: "))
        return OracleError(904, quotedName(afterColon(message)) + ": invalid identifier");
    if (startsWith(message, "wrong number of arguments to function ")) {
        std::string name(message.substr(38));
        name = name.substr(0, name.find('('));
        return OracleError(6553, "PLS-306: wrong number or types of arguments in call to '" + upperAscii(name) + "'");
    }
    if (message == "incomplete input")
        return OracleError(921, "unexpected end of SQL command");
    if (message.find("syntax error") != std::string_view::npos)
        return OracleError(933, "SQL command not properly ended");
    if (startsWith(message, "ambiguous column name: "))
        return OracleError(918, "column ambiguously defined");
    if (message.find("datatype mismatch") != std::string_view::npos)
        return OracleError(1722, "invalid number");
    // SQLite's limits on one statement (set on every connection)
    if (startsWith(message, "Expression tree is too large") || startsWith(message, "too many terms in compound") ||
        startsWith(message, "too many arguments on function") || startsWith(message, "too many columns") ||
        startsWith(message, "statement too long") || startsWith(message, "too many SQL variables") ||
        startsWith(message, "LIKE or GLOB pattern too complex"))
        return OracleError(3001, "unimplemented feature: " + std::string(message));
    if (startsWith(message, "unknown database "))
        return OracleError(942, "table or view does not exist");
    if (const std::optional<OracleError> mistake = fromStatementMistake(message))
        return *mistake;
    return OracleError(600, "internal error code, arguments: [" + std::string(message) + "]");
}

}  // namespace

OracleError oracleErrorFromMessage(int rc, std::string_view message, std::string_view sqlText)
{
    int code = 0;
    std::string text;
    if (parseOracleText(message, code, text))
        return OracleError(code, text);

    switch (rc & 0xFF) {
    case SQLITE_CONSTRAINT:
        return fromConstraint(rc, message, sqlText);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return OracleError(54, "resource busy and acquire with NOWAIT specified or timeout expired");
    case SQLITE_AUTH:
        return takeRightsRefusal().value_or(OracleError(1031, "insufficient privileges"));
    case SQLITE_MISMATCH:
        return OracleError(1722, "invalid number");
    case SQLITE_INTERRUPT:
        return OracleError(1013, "user requested cancel of current operation");
    case SQLITE_NOMEM:
        // The bound on SQLite's heap (Connection.cpp) was reached.
        return OracleError(4030, "out of process memory when trying to allocate memory (database heap,statement)");
    case SQLITE_TOOBIG:
        if (startsWith(message, "statement too long"))
            return fromGenericError(message);
        return OracleError(1489, "result of string concatenation is too long");
    case SQLITE_FULL:
        return OracleError(1653, "unable to extend table: the disk is full");
    case SQLITE_READONLY:
        return OracleError(16000, "database open for read-only access");
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
        return OracleError(12154, "TNS:could not resolve the connect identifier specified");
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
        return OracleError(3113, "end-of-file on communication channel");
    default:
        return fromGenericError(message);
    }
}

OracleError oracleErrorFromSqlite(sqlite3* db, int rc, std::string_view sqlText)
{
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return oracleErrorFromMessage((extended & 0xFF) == (rc & 0xFF) ? extended : rc, message ? message : "", sqlText);
}

}  // namespace zorva::erpdb
