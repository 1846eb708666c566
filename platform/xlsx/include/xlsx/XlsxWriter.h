#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <stdexcept>

namespace zorva::xlsx {

// A call of the writer that failed: the file, the call and libxlsxwriter's reason.
class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Worksheet;

// Writes an Office Open XML workbook (.xlsx) row by row in constant memory: each row goes
// to a temporary file as soon as the next one starts, so a sheet of any length costs the
// memory of one row. Rows are therefore written top to bottom; within a row, cells in any
// order. Rows and columns count from 0.
//
// The workbook is written as every output file is (core::SafeOutputFile): under a temporary
// name in the target folder, put in place of `fileName` by close(); a symbolic link, a
// read-only file or anything but a regular file at `fileName` is refused, and a failure at
// any step (and a writer destroyed without close()) leaves whatever file was there
// untouched. Every call throws XlsxError when it fails, naming the file and the reason.
class XlsxWriter {
public:
    // Throws XlsxError when the target is refused or its folder cannot take a new file
    // (missing, read-only).
    explicit XlsxWriter(const QString& fileName);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    const QString& fileName() const;

    // Appends a worksheet. An empty name takes the default "SheetN", N being the sheet's
    // position from 1. Names follow the spreadsheet's rules: at most 31 characters, none
    // of []:*?/\ and unique without regard to case. The sheet lives as long as the writer.
    Worksheet& addWorksheet(const QString& name = {});

    // Writes the file and puts it in place of `fileName`. A replaced file's permissions
    // are kept; a new file gets the usual ones (0666 less the umask).
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

class Worksheet {
public:
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    const QString& name() const { return m_name; }

    void writeNumber(int row, int column, double value);
    // A number cell: spreadsheets keep numbers as doubles, so beyond 15 digits an integer
    // loses its last ones.
    void writeInteger(int row, int column, qint64 value);
    // An empty text leaves the cell empty. At most 32767 characters (the spreadsheet's limit).
    void writeText(int row, int column, const QString& text);
    // A date cell shown as "dd/mm/yyyy". Spreadsheets hold dates from 01/01/1900 to
    // 31/12/9999; a date outside is written as that text instead, so it is not lost.
    void writeDate(int row, int column, const QDate& date);
    // The same shown as "dd/mm/yyyy hh:mm:ss".
    void writeDateTime(int row, int column, const QDateTime& dateTime);
    // Width in characters of the default font; the default width is 8.43.
    void setColumnWidth(int column, double width);

private:
    friend class XlsxWriter;
    struct Handles;
    Worksheet(Handles* handles, QString name) : m_handles(handles), m_name(std::move(name)) {}
    void check(int error, const char* call, int row, int column) const;

    Handles* m_handles;  // the writer's
    QString m_name;
};

}  // namespace zorva::xlsx
