// Generation speed and page-model size of a grouped report, compared with laying out the
// same texts straight onto pages (measured and placed, no bands, groups or sums).
//
//   report_generation_bench --benchmark_counters_tabular=true
//
// Counters: pages/s; vs_direct = engine time / direct layout time of the same rows;
// model_MB = bytes held by the generated pages (the page cache at its peak: all pages).

#include "report/MemoryPipeline.h"
#include "report/Report.h"
#include "report/TextMeasurer.h"

#include "db/DisplayFormat.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>

using namespace zorva::report;

namespace {

constexpr int kRowsPerOrder = 4;
constexpr int kOrdersPerDate = 25;
constexpr double kRowHeight = 2.91;

QGuiApplication& application()
{
    static int argc = 1;
    static char name[] = "report_generation_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

FontSpec arial(double size, bool bold = false)
{
    FontSpec font;
    font.pointSize = size;
    font.bold = bold;
    return font;
}

// Forecast-like rows: shipment date > order > items, with customer names and products.
std::unique_ptr<MemoryPipeline> makeRows(int count)
{
    auto rows = std::make_unique<MemoryPipeline>(
        "Relatorio", QStringList{"DATA", "PEDIDO", "CLIENTE", "PRODUTO", "DESCRICAO", "QUANTIDADE", "PESO"});
    for (int i = 0; i < count; ++i) {
        const int order = i / kRowsPerOrder;
        const int date = order / kOrdersPerDate;
        rows->addRow({FieldValue::dateTime(45000 + date), FieldValue::real(100000 + order),
                      FieldValue::text(QStringLiteral("Cliente %1 Comércio de Carnes Ltda").arg(order % 997)),
                      FieldValue::real(1000 + i % 300),
                      FieldValue::text(QStringLiteral("Produto %1 resfriado kg").arg(i % 300)),
                      FieldValue::real(i % 50 + 1), FieldValue::real((i % 1000) * 1.375)});
    }
    return rows;
}

struct Column {
    const char* name;
    double left;
    double width;
    const char* format;
    Alignment alignment;
};

const Column kColumns[] = {
    {"PEDIDO", 19.6, 12.4, "", Alignment::Right},
    {"CLIENTE", 34.9, 60, "", Alignment::Left},
    {"PRODUTO", 159.8, 10.8, "", Alignment::Right},
    {"DESCRICAO", 172.0, 71.2, "", Alignment::Left},
    {"QUANTIDADE", 242.4, 18.5, "#,0;-#,0", Alignment::Right},
    {"PESO", 262.5, 18.5, "#,0.000;-#,0.000", Alignment::Right},
};

void layOut(Report& report, MemoryPipeline& rows)
{
    report.pageSetup.orientation = Orientation::Landscape;
    report.pipeline = &rows;
    Band& header = report.pageHeader();
    header.height = 20;
    header.add<Label>("title", 200, 5, 80, 0).caption = "Previsão de Embarque";
    header.add<Line>("rule", 0, 18, 281, 0);
    Band& footer = report.pageFooter();
    footer.height = 5.3;
    footer.add<Label>("page", 256, 1, 11, 0).caption = "Página:";
    auto& number = footer.add<SystemVariable>("number", 274, 1, 7, 0);
    number.alignment = Alignment::Right;
    auto& printed = footer.add<SystemVariable>("printed", 199, 1, 25, 0);
    printed.variable = SystemVariable::Variable::PrintDateTime;
    printed.displayFormat = "mm/dd/yyyy hh:nn";
    for (Element* e : {static_cast<Element*>(header.elements()[0].get()), footer.elements()[0].get(),
                       footer.elements()[1].get(), footer.elements()[2].get()})
        static_cast<TextElement*>(e)->font = arial(8);

    Group& dates = report.addGroup("grpData", "DATA");
    dates.header().height = 5;
    auto& date = dates.header().add<DBText>("date", 0, 1, 25, 0);
    date.column = "DATA";
    date.displayFormat = "dd/mm/yyyy";
    date.font = arial(8, true);
    Group& orders = report.addGroup("grpPedido", "PEDIDO");
    for (Group* group : {&dates, &orders}) {
        group->footer().height = 4;
        auto& sum = group->footer().add<DBCalc>("sum" + group->name(), 262.5, 0.5, 18.5, 0);
        sum.column = "PESO";
        sum.resetGroup = group->name();
        sum.displayFormat = "#,0.000;-#,0.000";
        sum.alignment = Alignment::Right;
        sum.font = arial(8, true);
    }
    report.detail().height = kRowHeight;
    for (const Column& c : kColumns) {
        auto& text = report.detail().add<DBText>(c.name, c.left, 0, c.width, 0);
        text.column = c.name;
        text.displayFormat = c.format;
        text.alignment = c.alignment;
        text.font = arial(8);
        text.suppressRepeatedValues = QByteArray(c.name) == "PEDIDO" || QByteArray(c.name) == "CLIENTE";
        text.suppressionResetGroup = "grpPedido";
    }
    report.summary().height = 5;
    auto& total = report.summary().add<DBCalc>("total", 262.5, 0.5, 18.5, 0);
    total.column = "PESO";
    total.displayFormat = "#,0.000;-#,0.000";
    total.font = arial(8, true);
}

// The same row texts measured and placed row after row, a new page when one is full.
int layOutDirectly(MemoryPipeline& rows, Document& document)
{
    TextMeasurer measurer;
    const FontSpec font = arial(8);
    const std::uint16_t fontIndex = document.fontIndex(font);
    const double ascent = measurer.metrics(font).ascent;
    const PageSetup& setup = document.pageSetup();
    const double bottom = setup.pageHeightMm() - setup.marginBottomMm - 5.3;
    int columns[std::size(kColumns)];
    for (std::size_t c = 0; c < std::size(kColumns); ++c)
        columns[c] = rows.columnIndex(kColumns[c].name);
    Page* page = nullptr;
    double y = bottom;
    int pages = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (y + kRowHeight > bottom) {
            if (page)
                document.finishPage();
            page = &document.appendPage();
            ++pages;
            y = setup.marginTopMm + 20;
        }
        for (std::size_t c = 0; c < std::size(kColumns); ++c) {
            const Column& column = kColumns[c];
            const FieldValue value = rows.value(columns[c]);
            const QString text =
                *column.format ? zorva::db::FormatFloat(column.format, value.toDouble()) : value.toString();
            const double width = measurer.width(font, text);
            const double x =
                setup.marginLeftMm + column.left + (column.alignment == Alignment::Right ? column.width - width : 0.0);
            TextItem item;
            item.box = {float(setup.marginLeftMm + column.left), float(y), float(column.width), float(kRowHeight)};
            item.font = fontIndex;
            item.alignment = column.alignment;
            const QString lines[] = {text};
            const TextLine geometry[] = {TextLine{0, 0, float(x), float(y + ascent), float(width)}};
            page->addText(item, lines, geometry);
        }
        y += kRowHeight;
    }
    if (page)
        document.finishPage();
    document.markComplete();
    return pages;
}

// Processor time of this process: other programs on a shared machine do not count.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds of one direct layout of `count` rows, measured once per row count.
double directSeconds(int count)
{
    static std::map<int, double> measured;
    auto it = measured.find(count);
    if (it != measured.end())
        return it->second;
    auto rows = makeRows(count);
    Document document(PageSetup{PaperSize::A4, Orientation::Landscape}, "Report");
    layOutDirectly(*rows, document);  // warms the measuring caches like the engine's first run
    Document timed(PageSetup{PaperSize::A4, Orientation::Landscape}, "Report");
    const double start = cpuSeconds();
    layOutDirectly(*rows, timed);
    const double seconds = cpuSeconds() - start;
    measured.emplace(count, seconds);
    return seconds;
}

void BM_GenerateGroupedReport(benchmark::State& state)
{
    application();
    const int count = static_cast<int>(state.range(0));
    auto rows = makeRows(count);
    Report report;
    layOut(report, *rows);
    const double direct = directSeconds(count);
    double engineSeconds = 0;
    int pages = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        auto document = report.generate();
        document->generateAll();
        engineSeconds += cpuSeconds() - start;
        pages = document->pageCount();
        bytes = document->byteSize();
        state.PauseTiming();
        document.reset();
        report.clearDocument();
        state.ResumeTiming();
    }
    const double perRun = engineSeconds / static_cast<double>(state.iterations());
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["vs_direct"] = perRun / direct;
    state.counters["model_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["bytes/row"] = static_cast<double>(bytes) / count;
}

}  // namespace

BENCHMARK(BM_GenerateGroupedReport)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
