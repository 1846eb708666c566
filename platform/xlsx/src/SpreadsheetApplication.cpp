#include "xlsx/SpreadsheetApplication.h"

#include "xlsx/XlsxWriter.h"

#include <stdexcept>

namespace zorva::xlsx {

namespace {

void checkIndex(int index, int count, const char* what)
{
    if (index < 1 || index > count)
        throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " does not exist");
}

void checkPosition(int position, const char* what)
{
    if (position < 1)
        throw std::out_of_range(std::string(what) + " " + std::to_string(position) + ": rows and columns start at 1");
}

std::map<QString, SpreadsheetApplicationFactory>& factories()
{
    static std::map<QString, SpreadsheetApplicationFactory> registered{
        {QStringLiteral("Excel.Application"), [] { return std::make_shared<SpreadsheetApplication>(); }}};
    return registered;
}

}  // namespace

double SpreadsheetSheet::ColumnWidth(int column) const
{
    const auto width = m_widths.find(column);
    return width == m_widths.end() ? kDefaultColumnWidth : width->second;
}

void SpreadsheetSheet::SetColumnWidth(int column, double width)
{
    checkPosition(column, "column");
    m_widths[column] = width;
}

CellValue SpreadsheetSheet::Cell(int row, int column) const
{
    const auto cells = m_rows.find(row);
    if (cells == m_rows.end())
        return {};
    const auto found = cells->second.find(column);
    return found == cells->second.end() ? CellValue{} : found->second;
}

void SpreadsheetSheet::SetCell(int row, int column, CellValue value)
{
    checkPosition(row, "row");
    checkPosition(column, "column");
    m_rows[row][column] = std::move(value);
}

SpreadsheetWorkbook::SpreadsheetWorkbook()
{
    m_sheets.push_back(std::make_unique<SpreadsheetSheet>(QStringLiteral("Sheet1")));
}

SpreadsheetSheet& SpreadsheetWorkbook::Worksheets(int index)
{
    checkIndex(index, WorksheetCount(), "worksheet");
    return *m_sheets[index - 1];
}

void SpreadsheetWorkbook::SaveAs(const QString& fileName) const
{
    XlsxWriter writer(fileName);
    for (const auto& sheet : m_sheets) {
        Worksheet& out = writer.addWorksheet(sheet->Name());
        for (const auto& [column, width] : sheet->ColumnWidths())
            out.setColumnWidth(column - 1, width);
        for (const auto& [row, cells] : sheet->Rows()) {
            for (const auto& [column, value] : cells) {
                if (const auto* number = std::get_if<double>(&value))
                    out.writeNumber(row - 1, column - 1, *number);
                else if (const auto* text = std::get_if<QString>(&value))
                    out.writeText(row - 1, column - 1, *text);
                else if (const auto* date = std::get_if<QDateTime>(&value))
                    out.writeDateTime(row - 1, column - 1, *date);
            }
        }
    }
    writer.close();
}

SpreadsheetWorkbook& SpreadsheetApplication::AddWorkbook()
{
    m_workbooks.push_back(std::make_unique<SpreadsheetWorkbook>());
    return *m_workbooks.back();
}

SpreadsheetWorkbook& SpreadsheetApplication::Workbooks(int index)
{
    checkIndex(index, WorkbookCount(), "workbook");
    return *m_workbooks[index - 1];
}

void SpreadsheetApplication::Quit()
{
    m_workbooks.clear();
    m_quit = true;
}

std::shared_ptr<SpreadsheetApplication> createSpreadsheetApplication(const QString& className)
{
    const auto found = factories().find(className);
    if (found == factories().end())
        throw std::runtime_error("no spreadsheet application is registered as \"" + className.toStdString() + "\"");
    return found->second();
}

void registerSpreadsheetApplication(const QString& className, SpreadsheetApplicationFactory factory)
{
    if (factory)
        factories()[className] = std::move(factory);
    else
        factories().erase(className);
}

}  // namespace zorva::xlsx
