#pragma once

#include <QVariant>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorva::db {

// The rows of a dataset in a compact form: one small cell per value, texts and bytes kept
// as UTF-8 in one shared buffer. A value becomes a QVariant only when it is read, so a
// large result costs neither a QString per text nor an allocation per row until a field
// asks for it.
class RowStore {
public:
    void reset(int columns) noexcept;
    int rowCount() const { return m_rows; }

    // Appending a row: the cells of the next row in column order, then finishRow (which
    // fills missing columns with null and drops extra ones) or discardRow.
    void appendNull() { m_cells.push_back({}); }
    void appendDouble(double value);
    void appendInteger(qint64 value);
    void appendText(std::string_view utf8) { appendBytes(Kind::Text, utf8); }
    void appendBytes(std::string_view bytes) { appendBytes(Kind::Bytes, bytes); }
    // Null, double and integer are stored as such; other kinds are kept as given.
    void appendVariant(const QVariant& value);
    void finishRow();
    void discardRow();

    bool isNull(int row, int column) const { return cell(row, column).kind == Kind::Null; }
    QVariant value(int row, int column) const;
    std::vector<QVariant> row(int row) const;
    void replaceRow(int row, const std::vector<QVariant>& values);
    // Frees the rows before `row` (a dataset read forward only); the rows after move down.
    void dropRowsBefore(int row);

private:
    enum class Kind : std::uint8_t { Null, Double, Integer, Text, Bytes, Variant };
    struct Cell {
        std::uint64_t payload = 0;  // the number's bits, or the offset into the text buffer or variant list
        std::uint32_t length = 0;   // of a text or bytes
        Kind kind = Kind::Null;
    };

    void appendBytes(Kind kind, std::string_view bytes);
    Cell& cell(int row, int column);
    const Cell& cell(int row, int column) const;
    static Cell variantCell(const QVariant& value, std::vector<QVariant>& variants);

    int m_columns = 0;
    int m_rows = 0;
    std::vector<Cell> m_cells;  // row after row
    std::string m_text;
    std::vector<QVariant> m_variants;
};

}  // namespace zorva::db
