// Exporting query rows to .xlsx as the report windows do (the rows of a dataset through
// writeRowsToWorksheet and the XlsxWriter) against writing the same cells with
// libxlsxwriter's C API directly, in constant-memory mode as well: 100 000 rows of 10
// columns (4 numbers, 2 dates, 4 texts). The dataset generates its rows as they are
// fetched, so no database time is counted; it keeps them, as every dataset does.
//
// Run one case per process for clean memory figures:
//   --benchmark_filter=Raw, =Writer or =Export

#include "StepMeasure.h"

#include <db/DataSet.h>
#include <framework/ReportExport.h>
#include <xlsx/XlsxWriter.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <stdexcept>

namespace {

using namespace zorva;

constexpr int kRows = 100'000;
constexpr int kColumns = 10;
constexpr double kFirstDay = 45'000;  // 15/03/2023, a day number

double numberAt(int row, int column)
{
    return row * 1.25 + column;
}
QString textAt(int row, int column)
{
    return QStringLiteral("Produto %1 linha %2").arg(row).arg(column);
}
bool isNumber(int column)
{
    return column < 4;
}
bool isDate(int column)
{
    return column == 4 || column == 5;
}
double dayAt(int row, int column)
{
    return kFirstDay + row % 3650 + (column == 5 ? 0.5 : 0);
}

class GeneratedRows : public db::DataSet {
protected:
    std::vector<Column> openCursor() override
    {
        m_row = 0;
        std::vector<Column> columns;
        for (int column = 0; column < kColumns; ++column)
            columns.push_back({QStringLiteral("COLUNA_%1").arg(column + 1), isNumber(column) ? db::FieldType::Float
                                                                            : isDate(column) ? db::FieldType::DateTime
                                                                                             : db::FieldType::String});
        return columns;
    }
    bool fetchRow(std::vector<QVariant>& row) override
    {
        if (m_row == kRows)
            return false;
        row.resize(kColumns);
        for (int column = 0; column < kColumns; ++column)
            row[column] = isNumber(column) ? QVariant(numberAt(m_row, column))
                          : isDate(column) ? QVariant(dayAt(m_row, column))
                                           : QVariant(textAt(m_row, column));
        ++m_row;
        return true;
    }
    void closeCursor() noexcept override {}

public:
    ~GeneratedRows() override { Close(); }

private:
    int m_row = 0;
};

void report(benchmark::State& state, const Measure& m)
{
    state.SetIterationTime(m.seconds);
    state.counters["peak_MB"] = m.peakGrowthMb;
}

void Raw(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("raw.xlsx")));
    for (auto _ : state) {
        report(state, measure([&] {
                   lxw_workbook_options options{};
                   options.constant_memory = LXW_TRUE;
                   lxw_workbook* book = workbook_new_opt(file.constData(), &options);
                   lxw_worksheet* sheet = workbook_add_worksheet(book, "Relatório");
                   lxw_format* date = workbook_add_format(book);
                   format_set_num_format(date, "dd/mm/yyyy");
                   for (int column = 0; column < kColumns; ++column)
                       worksheet_write_string(
                           sheet, 0, column, QStringLiteral("COLUNA_%1").arg(column + 1).toUtf8().constData(), nullptr);
                   for (int row = 0; row < kRows; ++row)
                       for (int column = 0; column < kColumns; ++column) {
                           if (isNumber(column))
                               worksheet_write_number(sheet, row + 1, column, numberAt(row, column), nullptr);
                           else if (isDate(column))
                               worksheet_write_number(sheet, row + 1, column, dayAt(row, column), date);
                           else
                               worksheet_write_string(sheet, row + 1, column, textAt(row, column).toUtf8().constData(),
                                                      nullptr);
                       }
                   if (workbook_close(book) != LXW_NO_ERROR)
                       throw std::runtime_error("libxlsxwriter failed");
               }));
    }
}

void Writer(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        report(state, measure([&] {
                   xlsx::XlsxWriter writer(dir.filePath(QStringLiteral("writer.xlsx")));
                   xlsx::Worksheet& sheet = writer.addWorksheet(QStringLiteral("Relatório"));
                   for (int column = 0; column < kColumns; ++column)
                       sheet.writeText(0, column, QStringLiteral("COLUNA_%1").arg(column + 1));
                   for (int row = 0; row < kRows; ++row)
                       for (int column = 0; column < kColumns; ++column) {
                           if (isNumber(column))
                               sheet.writeNumber(row + 1, column, numberAt(row, column));
                           else if (isDate(column))
                               sheet.writeDateTime(row + 1, column,
                                                   QDateTime(QDate(1899, 12, 30).addDays(qint64(dayAt(row, column))),
                                                             QTime(column == 5 ? 12 : 0, 0)));
                           else
                               sheet.writeText(row + 1, column, textAt(row, column));
                       }
                   writer.addWorksheet();
                   writer.close();
               }));
    }
}

void Export(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        report(state, measure([&] {
                   GeneratedRows rows;
                   rows.Open();
                   xlsx::XlsxWriter writer(dir.filePath(QStringLiteral("export.xlsx")));
                   framework::writeRowsToWorksheet(rows, writer.addWorksheet(QStringLiteral("Relatório")));
                   writer.addWorksheet();
                   writer.close();
               }));
    }
}

BENCHMARK(Raw)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Writer)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Export)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
