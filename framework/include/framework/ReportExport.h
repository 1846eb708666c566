#pragma once

#include <QString>

namespace zorva::db {
class DataSet;
}
namespace zorva::xlsx {
class SpreadsheetSheet;
class Worksheet;
}  // namespace zorva::xlsx

namespace zorva::framework {

// What the report windows' exports write, without a window.

// Writes the dataset's rows into `sheet` from its first record to its end (the cursor is
// left at the end): row 1 holds each field's display label as text, then one row per
// record, typed by the field's kind: Float a number (null: 0), Integer a number (null: 0),
// DateTime a date "dd/mm/yyyy", or "dd/mm/yyyy hh:mm:ss" when it has a time (null: an
// empty cell), anything else its display text (null: an empty cell).
void writeRowsToWorksheet(db::DataSet& rows, xlsx::Worksheet& sheet);

// Fills `sheet` of a spreadsheet application the same way, for the first `columnCount`
// fields (0 or less: all of them), and widens a column narrower than its title to the
// title's length + 3 characters, and one narrower than a value's text to that length + 10.
// Cells are typed by the field's kind as above, except that null values leave the cell
// empty: a text that looks like a number (a code such as "007") stays text.
void fillSheetFromRows(db::DataSet& rows, xlsx::SpreadsheetSheet& sheet, int columnCount);

// The message that tells the user a spreadsheet export failed.
QString spreadsheetExportFailedMessage();

// The file a PDF export writes for the path the user gave: ".pdf" appended unless the
// path ends so already (in any case).
QString pdfExportPath(const QString& path);

}  // namespace zorva::framework
