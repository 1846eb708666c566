#include "testing/Xlsx.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <stdexcept>

namespace zorva::test {

namespace {

// Prints the workbook as JSON: [{name, widths, rows: [[{type, value, format}]]}].
const char* const kReader = R"(
import datetime, json, sys
import openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    rows = []
    for row in sheet.iter_rows(min_row=1, min_col=1, max_row=sheet.max_row, max_col=sheet.max_column):
        cells = []
        for cell in row:
            value = cell.value
            if isinstance(value, (datetime.datetime, datetime.date)):
                value = value.isoformat()
            cells.append({"type": "empty" if value is None else cell.data_type, "value": value,
                          "format": cell.number_format})
        rows.append(cells)
    if rows and all(c["type"] == "empty" for c in rows[0]) and sheet.max_row == 1:
        rows = []
    widths = {key: dim.width for key, dim in sheet.column_dimensions.items() if dim.customWidth}
    sheets.append({"name": sheet.title, "rows": rows, "widths": widths})
print(json.dumps(sheets))
)";

}  // namespace

const XlsxCell& XlsxSheet::cell(int row, int column) const
{
    static const XlsxCell empty;
    if (row < 1 || row > rowCount() || column < 1 || column > static_cast<int>(rows[row - 1].size()))
        return empty;
    return rows[row - 1][column - 1];
}

void expectCells(const XlsxSheet& sheet, const std::vector<ExpectedCell>& cells)
{
    for (const ExpectedCell& expected : cells) {
        SCOPED_TRACE(testing::Message() << "row " << expected.row << ", column " << expected.column);
        const XlsxCell& cell = sheet.cell(expected.row, expected.column);
        EXPECT_EQ(cell.type.toStdString(), expected.type);
        EXPECT_EQ(cell.value.toString().toStdString(), expected.value.toString().toStdString());
        EXPECT_EQ(cell.format.toStdString(), expected.format);
    }
}

std::vector<XlsxSheet> readXlsx(const QString& file)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kReader), file});
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        throw std::runtime_error("openpyxl could not read " + file.toStdString() + ": " +
                                 python.readAllStandardError().toStdString() + python.errorString().toStdString());
    std::vector<XlsxSheet> sheets;
    for (const QJsonValue& sheetValue : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        const QJsonObject sheetObject = sheetValue.toObject();
        XlsxSheet sheet;
        sheet.name = sheetObject[QStringLiteral("name")].toString();
        const QJsonObject widths = sheetObject[QStringLiteral("widths")].toObject();
        for (auto width = widths.begin(); width != widths.end(); ++width)
            sheet.widths[width.key()] = width.value().toDouble();
        for (const QJsonValue& rowValue : sheetObject[QStringLiteral("rows")].toArray()) {
            std::vector<XlsxCell> row;
            for (const QJsonValue& cellValue : rowValue.toArray()) {
                const QJsonObject cellObject = cellValue.toObject();
                row.push_back({cellObject[QStringLiteral("type")].toString(),
                               cellObject[QStringLiteral("value")].toVariant(),
                               cellObject[QStringLiteral("format")].toString()});
            }
            sheet.rows.push_back(std::move(row));
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

}  // namespace zorva::test
