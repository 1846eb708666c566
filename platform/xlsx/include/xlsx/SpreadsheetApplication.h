#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace zorva::xlsx {

// What a cell holds: nothing, a number, a text or a date-time.
using CellValue = std::variant<std::monostate, double, QString, QDateTime>;

// One worksheet of a SpreadsheetApplication's workbook. Rows and columns count from 1.
class SpreadsheetSheet {
public:
    static constexpr double kDefaultColumnWidth = 8.43;  // characters of the default font

    explicit SpreadsheetSheet(QString name) : m_name(std::move(name)) {}

    const QString& Name() const { return m_name; }
    double ColumnWidth(int column) const;
    void SetColumnWidth(int column, double width);
    CellValue Cell(int row, int column) const;
    // Throws std::out_of_range for a row or column below 1.
    void SetCell(int row, int column, CellValue value);

    const std::map<int, std::map<int, CellValue>>& Rows() const { return m_rows; }
    const std::map<int, double>& ColumnWidths() const { return m_widths; }

private:
    QString m_name;
    std::map<int, std::map<int, CellValue>> m_rows;
    std::map<int, double> m_widths;  // columns whose width was set
};

class SpreadsheetWorkbook {
public:
    SpreadsheetWorkbook();

    int WorksheetCount() const { return static_cast<int>(m_sheets.size()); }
    // 1-based; throws std::out_of_range.
    SpreadsheetSheet& Worksheets(int index);
    // Saves the workbook as an .xlsx file under `fileName`, whatever its extension (dates
    // shown "dd/mm/yyyy", with " hh:mm:ss" when they carry a time). Throws XlsxError; an
    // existing file is replaced only once the new one is complete.
    void SaveAs(const QString& fileName) const;

private:
    std::vector<std::unique_ptr<SpreadsheetSheet>> m_sheets;
};

// The spreadsheet application that report windows drive by name, as they would drive an
// installed one: workbooks of worksheets with cells and column widths, saved as .xlsx.
// It runs in-process and has no window, so Visible is only remembered.
class SpreadsheetApplication {
public:
    int WorkbookCount() const { return static_cast<int>(m_workbooks.size()); }
    // A new workbook with one worksheet ("Sheet1").
    SpreadsheetWorkbook& AddWorkbook();
    // 1-based; throws std::out_of_range.
    SpreadsheetWorkbook& Workbooks(int index);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // Ends the application: its workbooks are dropped unsaved.
    void Quit();
    bool HasQuit() const { return m_quit; }

private:
    std::vector<std::unique_ptr<SpreadsheetWorkbook>> m_workbooks;
    bool m_visible = false;
    bool m_quit = false;
};

// Applications by class name, as callers ask for them. "Excel.Application" is the
// in-process SpreadsheetApplication, a fresh one at each call.
using SpreadsheetApplicationFactory = std::function<std::shared_ptr<SpreadsheetApplication>()>;
// Throws std::runtime_error for a name nothing is registered under.
std::shared_ptr<SpreadsheetApplication> createSpreadsheetApplication(const QString& className);
// Registers (or, with an empty factory, removes) the application made under `className`.
void registerSpreadsheetApplication(const QString& className, SpreadsheetApplicationFactory factory);

}  // namespace zorva::xlsx
