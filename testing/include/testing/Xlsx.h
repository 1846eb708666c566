#pragma once

#include <QString>
#include <QVariant>

#include <map>
#include <vector>

namespace zorva::test {

// A spreadsheet read back with an independent reader: openpyxl under Debian's Python
// (/usr/bin/python3, package python3-openpyxl).

struct XlsxCell {
    // "n" number, "s" text, "d" date (a number with a date format), "empty"
    QString type = QStringLiteral("empty");
    // double, QString, or for dates the ISO text ("2024-03-15T00:00:00")
    QVariant value;
    QString format = QStringLiteral("General");  // the number format
};

struct XlsxSheet {
    QString name;
    std::vector<std::vector<XlsxCell>> rows;  // from A1 to the last used cell
    std::map<QString, double> widths;         // column letter -> stored width, where one was set

    // 1-based; an empty cell beyond the used range.
    const XlsxCell& cell(int row, int column) const;
    int rowCount() const { return static_cast<int>(rows.size()); }
};

// A cell a test expects: where (1-based), its type, its value (compared as text) and its
// number format.
struct ExpectedCell {
    int row, column;
    const char* type;
    QVariant value;
    const char* format;
};
// Checks each expected cell of `sheet` with GoogleTest expectations naming the cell.
void expectCells(const XlsxSheet& sheet, const std::vector<ExpectedCell>& cells);

// Every worksheet in order. Throws std::runtime_error when the reader fails or the file
// is no workbook.
std::vector<XlsxSheet> readXlsx(const QString& file);

}  // namespace zorva::test
