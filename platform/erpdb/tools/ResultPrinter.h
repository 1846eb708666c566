#pragma once

#include "erpdb/Statement.h"
#include "erpdb/Value.h"

#include <ostream>
#include <string>
#include <string_view>

namespace zorva::erpdb::cli {

// Writes statement results as text for people and scripts: a query as tab-separated
// lines, the column names first; a change as its row count.
class ResultPrinter {
public:
    explicit ResultPrinter(std::ostream& out) : m_out(out) {}

    // Prints the header and every remaining row of an executed query.
    void printRows(Statement& query);
    // "1 row affected", "3 rows affected".
    void printRowsAffected(long long rows);

    // One cell: NULL as nothing, numbers in their shortest exact form, dates as
    // dd/mm/yyyy hh:nn:ss, a BLOB as "<BLOB n bytes>", text with tab, line break,
    // carriage return and backslash written as \t, \n, \r and \\ so that a row stays one
    // line, and any other control character as \xHH (\u0080 to \u009f for C1 ones).
    static std::string cell(const Value& value, ColumnType type);
    static std::string escape(std::string_view text);
    // A message for people (an error, a warning): control characters but tab and line
    // break written as \xHH or \u00HH, whether or not the output is a terminal.
    static std::string printable(std::string_view text);

private:
    std::ostream& m_out;
};

}  // namespace zorva::erpdb::cli
