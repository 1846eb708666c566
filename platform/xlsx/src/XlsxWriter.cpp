#include "xlsx/XlsxWriter.h"

#include <core/SafeOutputFile.h>

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <optional>
#include <vector>

namespace zorva::xlsx {

namespace {

constexpr int kMaxTextLength = 32767;  // characters in one cell

QString reason(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

[[noreturn]] void fail(const QString& fileName, const QString& what)
{
    throw XlsxError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), what).toStdString());
}

bool representable(const QDate& date)
{
    return date.isValid() && date.year() >= 1900 && date.year() <= 9999;
}

}  // namespace

struct Worksheet::Handles {
    lxw_worksheet* sheet = nullptr;
    lxw_format* dateFormat = nullptr;
    lxw_format* dateTimeFormat = nullptr;
    QString fileName;
};

struct XlsxWriter::Impl {
    QString fileName;
    std::optional<core::SafeOutputFile> output;  // the workbook until close() puts it in place
    lxw_workbook* workbook = nullptr;
    lxw_format* dateFormat = nullptr;
    lxw_format* dateTimeFormat = nullptr;
    std::vector<std::unique_ptr<Worksheet::Handles>> handles;
    std::vector<std::unique_ptr<Worksheet>> sheets;
    bool closed = false;
};

XlsxWriter::XlsxWriter(const QString& fileName) : m(std::make_unique<Impl>())
{
    m->fileName = fileName;
    try {
        m->output.emplace(QFile::encodeName(fileName).toStdString());
    } catch (const core::OutputFileError& error) {
        fail(fileName, QString::fromStdString(error.reason()));
    }

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // libxlsxwriter writes the file by name, once, when the workbook is closed.
    m->workbook = workbook_new_opt(m->output->temporaryPath().c_str(), &options);
    if (!m->workbook)
        fail(fileName, QStringLiteral("cannot start a workbook (out of memory)"));
    m->dateFormat = workbook_add_format(m->workbook);
    m->dateTimeFormat = workbook_add_format(m->workbook);
    if (!m->dateFormat || !m->dateTimeFormat)
        fail(fileName, QStringLiteral("cannot add a cell format (out of memory)"));
    format_set_num_format(m->dateFormat, "dd/mm/yyyy");
    format_set_num_format(m->dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
}

XlsxWriter::~XlsxWriter()
{
    // Abandoned: nothing is written; the output removes its temporary file.
    if (m->workbook && !m->closed)
        lxw_workbook_free(m->workbook);
}

const QString& XlsxWriter::fileName() const
{
    return m->fileName;
}

Worksheet& XlsxWriter::addWorksheet(const QString& name)
{
    QByteArray utf8 = name.toUtf8();
    if (!name.isEmpty()) {
        if (const lxw_error error = workbook_validate_sheet_name(m->workbook, utf8.constData()))
            fail(m->fileName, QStringLiteral("worksheet name \"%1\": %2").arg(name, reason(error)));
    }
    lxw_worksheet* sheet = workbook_add_worksheet(m->workbook, name.isEmpty() ? nullptr : utf8.constData());
    if (!sheet)
        fail(m->fileName, QStringLiteral("cannot add worksheet \"%1\" (no room for its temporary file)").arg(name));
    auto handles = std::make_unique<Worksheet::Handles>();
    handles->sheet = sheet;
    handles->dateFormat = m->dateFormat;
    handles->dateTimeFormat = m->dateTimeFormat;
    handles->fileName = m->fileName;
    const QString actualName = name.isEmpty() ? QString::fromUtf8(sheet->name) : name;
    m->sheets.push_back(std::unique_ptr<Worksheet>(new Worksheet(handles.get(), actualName)));
    m->handles.push_back(std::move(handles));
    return *m->sheets.back();
}

void XlsxWriter::close()
{
    if (m->closed)
        return;
    m->closed = true;
    if (const lxw_error error = workbook_close(m->workbook))
        fail(m->fileName, QStringLiteral("cannot write the workbook: ") + reason(error));
    try {
        m->output->commit();
    } catch (const core::OutputFileError& error) {
        fail(m->fileName, QString::fromStdString(error.reason()));
    }
}

void Worksheet::check(int error, const char* call, int row, int column) const
{
    if (error != LXW_NO_ERROR)
        fail(m_handles->fileName, QStringLiteral("%1 at row %2, column %3 of \"%4\": %5")
                                      .arg(QLatin1String(call))
                                      .arg(row + 1)
                                      .arg(column + 1)
                                      .arg(m_name, reason(static_cast<lxw_error>(error))));
}

void Worksheet::writeNumber(int row, int column, double value)
{
    check(worksheet_write_number(m_handles->sheet, row, column, value, nullptr), "writing a number", row, column);
}

void Worksheet::writeInteger(int row, int column, qint64 value)
{
    writeNumber(row, column, static_cast<double>(value));
}

void Worksheet::writeText(int row, int column, const QString& text)
{
    // libxlsxwriter counts bytes; the spreadsheet's limit is in characters.
    if (text.size() > kMaxTextLength)
        check(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED, "writing a text", row, column);
    if (text.isEmpty())
        return;
    // libxlsxwriter writes other control characters as the format's "_xHHHH_" escapes,
    // but would end the text at a NUL: it gets the same escape, so nothing after it is lost.
    const QByteArray utf8 =
        text.contains(QChar(0)) ? QString(text).replace(QChar(0), QStringLiteral("_x0000_")).toUtf8() : text.toUtf8();
    check(worksheet_write_string(m_handles->sheet, row, column, utf8.constData(), nullptr), "writing a text", row,
          column);
}

void Worksheet::writeDate(int row, int column, const QDate& date)
{
    writeDateTime(row, column, QDateTime(date, QTime(0, 0)));
}

void Worksheet::writeDateTime(int row, int column, const QDateTime& dateTime)
{
    const bool withTime = dateTime.time() != QTime(0, 0);
    const QDate date = dateTime.date();
    if (!representable(date)) {
        writeText(row, column,
                  dateTime.toString(withTime ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : QStringLiteral("dd/MM/yyyy")));
        return;
    }
    const QTime time = dateTime.time();
    lxw_datetime value{date.year(), date.month(),  date.day(),
                       time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
    check(worksheet_write_datetime(m_handles->sheet, row, column, &value,
                                   withTime ? m_handles->dateTimeFormat : m_handles->dateFormat),
          "writing a date", row, column);
}

void Worksheet::setColumnWidth(int column, double width)
{
    check(worksheet_set_column(m_handles->sheet, column, column, width, nullptr), "setting the width", 0, column);
}

}  // namespace zorva::xlsx
