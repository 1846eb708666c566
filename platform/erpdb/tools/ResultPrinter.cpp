#include "ResultPrinter.h"

#include "erpdb/Calendar.h"

namespace zorva::erpdb::cli {

namespace {

// `text` with every control character written as \xHH (C1 ones, U+0080 to U+009F,
// as \u0080 to \u009f), so that no value or message can move the cursor, change colours or
// retitle the user's terminal. With `oneLine`, tab, line break, carriage return and
// backslash become \t, \n, \r and \\ (a row stays one line and reads back unambiguously);
// without, tabs and line breaks stay as they are.
std::string escaped(std::string_view text, bool oneLine)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (oneLine && c == '\t')
            out += "\\t";
        else if (oneLine && c == '\n')
            out += "\\n";
        else if (oneLine && c == '\r')
            out += "\\r";
        else if (oneLine && c == '\\')
            out += "\\\\";
        else if (!oneLine && (c == '\t' || c == '\n'))
            out += static_cast<char>(c);
        else if (c < 0x20 || c == 0x7F)
            out += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        else if (c1) {
            const auto code = static_cast<unsigned char>(text[++i]);
            out += std::string("\\u00") + kHex[code >> 4] + kHex[code & 0xF];
        } else
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

std::string ResultPrinter::escape(std::string_view text)
{
    return escaped(text, true);
}

std::string ResultPrinter::printable(std::string_view text)
{
    return escaped(text, false);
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
