#include "ResultPrinter.h"

#include "erpdb/Calendar.h"

#include <cli/Arguments.h>

namespace zorva::erpdb::cli {

std::string ResultPrinter::escape(std::string_view text)
{
    return ::zorva::cli::escapeControlCharacters(text, true);
}

std::string ResultPrinter::printable(std::string_view text)
{
    return ::zorva::cli::escapeControlCharacters(text, false);
}

std::string ResultPrinter::cell(const Value& value, ColumnType type)
{
    if (value.isNull())
        return {};
    if (value.kind() == Value::Kind::Blob)
        return "<BLOB " + std::to_string(value.asBlob().size()) + " bytes>";
    // A date column may hand over its day number; it is shown as the date it is.
    if (type == ColumnType::Date && value.kind() != Value::Kind::Text)
        return formatDateTime(value.asDate());
    return escape(value.asText());
}

void ResultPrinter::printRows(Statement& query)
{
    const int columns = query.columnCount();
    for (int c = 0; c < columns; ++c)
        m_out << (c ? "\t" : "") << escape(query.columnName(c));
    m_out << '\n';
    long long rows = 0;
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            m_out << (c ? "\t" : "") << cell(query.value(c), query.columnType(c));
        m_out << '\n';
        ++rows;
    }
    // Where the result ends: a row whose only value is NULL prints as an empty line.
    m_out << (rows == 1 ? "(1 row)\n" : "(" + std::to_string(rows) + " rows)\n");
}

void ResultPrinter::printRowsAffected(long long rows)
{
    m_out << rows << (rows == 1 ? " row affected\n" : " rows affected\n");
}

}  // namespace zorva::erpdb::cli
