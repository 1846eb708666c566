/*
 * Keeps a result's cells in one flat vector in row-major order, m_columns cells per row, each cell
 * a tagged 64-bit payload. Doubles are bit-copied into the payload and integers stored as
 * unsigned. Texts and byte arrays are an offset and length into one shared string buffer, and
 * other QVariants are an index into a side vector. Cells are appended one by one for the row being
 * built, then finishRow pads it to the column count and counts it, or discardRow drops it. value
 * and row decode cells back to QVariants, replaceRow overwrites a row in place, and dropRowsBefore
 * removes leading rows and rebases the offsets of the rest.
 */
#include "db/RowStore.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>

namespace zorva::db {

// Must run before the first append: cell() and finishRow compute every position from m_columns, so
// rows appended under a different count would be misplaced.
void RowStore::reset(int columns) noexcept
{
    // Swapping with empty containers gives the memory back, which clear() would keep.
    m_columns = columns;
    m_rows = 0;
    std::vector<Cell>().swap(m_cells);
    std::string().swap(m_text);
    std::vector<QVariant>().swap(m_variants);
}

void RowStore::appendDouble(double value)
{
    Cell c;
    // The double's bits go into the payload unchanged, and value() copies them back the same way.
    std::memcpy(&c.payload, &value, sizeof value);
    c.kind = Kind::Double;
    m_cells.push_back(c);
}

void RowStore::appendInteger(qint64 value)
{
    Cell c;
    // Two's-complement round trip: -1 is stored as 0xFFFFFFFFFFFFFFFF, and value() casts it back
    // to qint64 -1.
    c.payload = static_cast<std::uint64_t>(value);
    c.kind = Kind::Integer;
    m_cells.push_back(c);
}

void RowStore::appendBytes(Kind kind, std::string_view bytes)
{
    Cell c;
    // The offset must be taken before the append below. For example, with 10 bytes already
    // buffered, appending "abc" gives payload 10 and length 3.
    c.payload = m_text.size();
    c.length = static_cast<std::uint32_t>(bytes.size());
    c.kind = kind;
    m_text.append(bytes);
    m_cells.push_back(c);
}

// Turns a QVariant into a cell. An invalid variant becomes a default cell, and Double and LongLong
// are stored inline as appendDouble and appendInteger do. Any other type (an int, a QString, a
// QDate) is appended to `variants`, and the cell holds its index, so texts given this way never
// enter the text buffer.
RowStore::Cell RowStore::variantCell(const QVariant& value, std::vector<QVariant>& variants)
{
    Cell c;
    // An invalid QVariant is mapped to UnknownType first, so the default-cell case handles it.
    switch (value.isValid() ? value.typeId() : QMetaType::UnknownType) {
    case QMetaType::UnknownType:
        return c;
    case QMetaType::Double: {
        const double number = value.toDouble();
        std::memcpy(&c.payload, &number, sizeof number);
        c.kind = Kind::Double;
        return c;
    }
    case QMetaType::LongLong:
        c.payload = static_cast<std::uint64_t>(value.toLongLong());
        c.kind = Kind::Integer;
        return c;
    default:
        c.payload = variants.size();
        c.kind = Kind::Variant;
        variants.push_back(value);
        return c;
    }
}

void RowStore::appendVariant(const QVariant& value)
{
    m_cells.push_back(variantCell(value, m_variants));
}

void RowStore::finishRow()
{
    // Pads or cuts the row being built to exactly m_columns cells. A row with 2 of 3 cells
    // appended gets one default cell, so cell(row, 2) stays in bounds.
    m_cells.resize(static_cast<size_t>(m_rows + 1) * static_cast<size_t>(m_columns));
    ++m_rows;
}

// Cuts m_cells back to the finished rows, dropping whatever the current row had appended; m_rows
// is unchanged, and variants of the dropped cells also stay in m_variants.
void RowStore::discardRow()
{
    // The texts of the dropped cells stay in the buffer unused; a failed fetch ends the result anyway.
    m_cells.resize(static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns));
}

RowStore::Cell& RowStore::cell(int row, int column)
{
    // Row-major index with no bounds check: with 3 columns, cell(2, 1) is m_cells[7].
    return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column)];
}

const RowStore::Cell& RowStore::cell(int row, int column) const
{
    return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column)];
}

// Decodes one cell. Text is decoded from UTF-8 on every read, and Bytes are copied into a new
// QByteArray, both taken from the shared buffer at the cell's offset.
QVariant RowStore::value(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.kind) {
    case Kind::Null:
        break;
    case Kind::Double: {
        double number = 0;
        std::memcpy(&number, &c.payload, sizeof number);
        return number;
    }
    case Kind::Integer:
        return static_cast<qint64>(c.payload);
    case Kind::Text:
        return QString::fromUtf8(m_text.data() + c.payload, static_cast<qsizetype>(c.length));
    case Kind::Bytes:
        return QByteArray(m_text.data() + c.payload, static_cast<qsizetype>(c.length));
    case Kind::Variant:
        return m_variants[c.payload];
    }
    // Null, and any kind the switch does not return for, yields an invalid QVariant.
    return {};
}

std::vector<QVariant> RowStore::row(int row) const
{
    std::vector<QVariant> values;
    values.reserve(static_cast<size_t>(m_columns));
    for (int column = 0; column < m_columns; ++column)
        values.push_back(value(row, column));
    return values;
}

// Columns beyond values.size() become default cells. Each value goes through variantCell, so even
// a QString lands in m_variants rather than m_text. The old row's texts and variants stay in their
// buffers.
void RowStore::replaceRow(int row, const std::vector<QVariant>& values)
{
    for (int column = 0; column < m_columns; ++column)
        cell(row, column) =
            static_cast<size_t>(column) < values.size() ? variantCell(values[column], m_variants) : Cell{};
}

// Removes the first `row` rows (clamped to rowCount) and compacts both buffers. For example, with
// 4 rows each holding one variant, dropping 2 finds variantStart 2, erases variants 0 and 1, and
// renumbers the kept indices 2 and 3 to 0 and 1; texts are shifted the same way by their smallest
// kept offset.
void RowStore::dropRowsBefore(int row)
{
    if (row <= 0)
        return;
    row = std::min(row, m_rows);
    const auto firstKept = m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_columns;
    // Texts and variants are appended in row order: the kept rows' own start at the smallest
    // offset among them (a replaced row's variants come later still, and are kept).
    std::uint64_t textStart = m_text.size();
    std::uint64_t variantStart = m_variants.size();
    for (auto it = firstKept; it != m_cells.end(); ++it) {
        if (it->kind == Kind::Text || it->kind == Kind::Bytes)
            textStart = std::min(textStart, it->payload);
        else if (it->kind == Kind::Variant)
            variantStart = std::min(variantStart, it->payload);
    }
    // The dropped cells are erased before rebasing, so the loop below sees only kept cells.
    m_cells.erase(m_cells.begin(), firstKept);
    for (Cell& c : m_cells) {
        if (c.kind == Kind::Text || c.kind == Kind::Bytes)
            c.payload -= textStart;
        else if (c.kind == Kind::Variant)
            c.payload -= variantStart;
    }
    m_text.erase(0, static_cast<std::size_t>(textStart));
    m_variants.erase(m_variants.begin(), m_variants.begin() + static_cast<std::ptrdiff_t>(variantStart));
    m_rows -= row;
}

}  // namespace zorva::db
