#include "framework/ReportExport.h"

#include <core/DayNumber.h>
#include <db/DataSet.h>
#include <xlsx/SpreadsheetApplication.h>
#include <xlsx/XlsxWriter.h>

#include <algorithm>

namespace zorva::framework {

namespace {

QDateTime dateTimeOf(double dayNumber)
{
    const core::DayAndTime split = core::splitDayNumber(dayNumber);
    return QDateTime(split.date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(split.msecsSinceMidnight)));
}

}  // namespace

void writeRowsToWorksheet(db::DataSet& rows, xlsx::Worksheet& sheet)
{
    rows.First();
    const int fieldCount = rows.FieldCount();
    for (int column = 0; column < fieldCount; ++column)
        sheet.writeText(0, column, rows.Fields(column).DisplayLabel());
    for (int row = 1; !rows.Eof(); ++row, rows.Next()) {
        for (int column = 0; column < fieldCount; ++column) {
            const db::Field& field = rows.Fields(column);
            switch (field.DataType()) {
            case db::FieldType::Float:
                sheet.writeNumber(row, column, field.AsFloat());
                break;
            case db::FieldType::Integer:
                sheet.writeInteger(row, column, field.AsInteger());
                break;
            case db::FieldType::DateTime:
                if (!field.IsNull())
                    sheet.writeDateTime(row, column, dateTimeOf(field.AsDateTime()));
                break;
            default:
                sheet.writeText(row, column, field.DisplayText());
                break;
            }
        }
    }
}

void fillSheetFromRows(db::DataSet& rows, xlsx::SpreadsheetSheet& sheet, int columnCount)
{
    if (columnCount <= 0)
        columnCount = rows.FieldCount();
    rows.First();
    // The titles also when there is no row, so that an empty export still says what it holds.
    for (int column = 1; column <= columnCount; ++column) {
        const QString title = rows.Fields(column - 1).DisplayLabel();
        if (sheet.ColumnWidth(column) < title.size())
            sheet.SetColumnWidth(column, title.size() + 3);
        sheet.SetCell(1, column, title);
    }
    for (int row = 2; !rows.Eof(); ++row, rows.Next()) {
        for (int column = 1; column <= columnCount; ++column) {
            const db::Field& field = rows.Fields(column - 1);
            if (field.IsNull())
                continue;
            const QString text = field.AsString();
            if (sheet.ColumnWidth(column) < text.size())
                sheet.SetColumnWidth(column, text.size() + 10);
            switch (field.DataType()) {
            case db::FieldType::Float:
                sheet.SetCell(row, column, field.AsFloat());
                break;
            case db::FieldType::Integer:
                sheet.SetCell(row, column, static_cast<double>(field.AsInteger()));
                break;
            case db::FieldType::DateTime:
                sheet.SetCell(row, column, dateTimeOf(field.AsDateTime()));
                break;
            default:
                sheet.SetCell(row, column, text);
                break;
            }
        }
    }
}

QString spreadsheetExportFailedMessage()
{
    return QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                          "Office ou OpenOffice.");
}

QString pdfExportPath(const QString& path)
{
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + QLatin1String(".pdf");
}

}  // namespace zorva::framework
