// The PDF device's cost for a generated report with each engine, against drawing the same items
// straight onto a QPdfWriter with QPainter and straight onto cairo's PDF surface. The ratios
// printed at the end are Qt's device over the direct QPainter drawing, the cairo device over the
// Qt device, and the cairo device over the direct cairo drawing (each device's own overhead).

#include "DeviceFixture.h"

#include "report/PageModel.h"
#include "report/PageRenderer.h"
#include "report/PdfDevice.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <iostream>
#include <map>
#include <memory>

namespace {

using namespace zorva::report;
using zorva::report::testing::addText;

constexpr int kPages = 20;
constexpr int kRowsPerPage = 30;
constexpr int kResolution = 1200;

// A forecast-like report: a header with logo, title, labels, check box and rules; thirty
// rows of eight columns (numbers right-aligned); a footer.
std::unique_ptr<Document> forecastLikeReport()
{
    PageSetup setup;
    setup.orientation = Orientation::Landscape;
    auto document = std::make_unique<Document>(setup, QStringLiteral("Report"));
    FontSpec title{QStringLiteral("Arial"), 16, true, false};
    FontSpec label{QStringLiteral("Arial"), 8, false, true};
    FontSpec body{QStringLiteral("Arial"), 8, false, false};
    QImage logo(200, 70, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    const std::uint32_t logoIndex = document->addImage(logo);
    for (int p = 1; p <= kPages; ++p) {
        Page& page = document->appendPage();
        page.addItem(ImageItem{{7, 7, 48, 16.4f}, logoIndex});
        addText(*document, page, QStringLiteral("Previsão de Embarque "), {226, 17, 62, 7}, Alignment::Right, title);
        page.addItem(LineItem{6.35f, 24.3f, 287.3f, 24.3f, 0.75f, 0xff000000});
        addText(*document, page, QStringLiteral("Empresa:"), {19.8f, 26.2f, 12.2f, 3.5f}, Alignment::Left, label);
        addText(*document, page, QStringLiteral("1 - Frigorífico Exemplo Ltda"), {32.8f, 26.2f, 174, 3.5f},
                Alignment::Left, body);
        page.addItem(CheckBoxItem{{32.5f, 37.3f, 3.7f, 4}, true, 0xff000000});
        for (int r = 0; r < kRowsPerPage; ++r) {
            const float y = 45 + r * 4.5f;
            addText(*document, page, QString::number(100000 + p * 100 + r), {7, y, 18, 3.5f}, Alignment::Left, body);
            addText(*document, page, QStringLiteral("Alcatra maturada embalada a vácuo %1").arg(r), {26, y, 70, 3.5f},
                    Alignment::Left, body);
            for (int c = 0; c < 6; ++c) {
                addText(*document, page,
                        QStringLiteral("%1,%2").arg(p * 1000 + r * 7 + c).arg(c * 111 % 1000, 3, 10, QLatin1Char('0')),
                        {100 + c * 30.0f, y, 28, 3.5f}, Alignment::Right, body);
            }
        }
        page.addItem(LineItem{6.35f, 196, 287.3f, 196, 0.75f, 0xff000000});
        addText(*document, page, QStringLiteral("Página: %1").arg(p), {263, 197, 24, 3.5f}, Alignment::Right, body);
        document->finishPage();
    }
    document->markComplete();
    return document;
}

const Document& report()
{
    static const std::unique_ptr<Document> document = forecastLikeReport();
    return *document;
}

QString outputFile(const char* name)
{
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void writeWith(benchmark::State& state, PdfEngine engine, const char* fileName)
{
    auto& document = const_cast<Document&>(report());
    const QString file = outputFile(fileName);
    PdfOptions options;
    options.engine = engine;
    for (auto _ : state)
        PdfDevice::write(document, file, options);
    state.counters["bytes"] = double(QFile(file).size());
    state.counters["bytes/page"] = double(QFile(file).size()) / kPages;
}

void BM_QtPdfDevice(benchmark::State& state)
{
    writeWith(state, PdfEngine::Qt, "qt.pdf");
}
BENCHMARK(BM_QtPdfDevice)->Unit(benchmark::kMillisecond);

void BM_CairoPdfDevice(benchmark::State& state)
{
    writeWith(state, PdfEngine::Cairo, "cairo.pdf");
}
BENCHMARK(BM_CairoPdfDevice)->Unit(benchmark::kMillisecond);

// The same items with nothing but QPainter calls: no alignment anchoring, no clipping.
void BM_DirectPainter(benchmark::State& state)
{
    const Document& document = report();
    const QString file = outputFile("direct.pdf");
    const double scale = kResolution / 25.4;
    for (auto _ : state) {
        QPdfWriter writer(file);
        writer.setResolution(kResolution);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(), QPageLayout::Millimeter));
        QPainter painter(&writer);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        std::vector<QFont> fonts;
        for (const FontSpec& font : document.fonts())
            fonts.push_back(PageRenderer::deviceFont(font));
        for (int i = 0; i < document.availablePageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            const Page& page = document.page(i);
            for (const DrawItem& item : page.items()) {
                if (const auto* text = std::get_if<TextItem>(&item)) {
                    painter.setFont(fonts[text->font]);
                    painter.setPen(QColor::fromRgba(text->color));
                    for (const TextLine& line : page.lines(*text))
                        painter.drawText(QPointF(line.x * scale, line.baseline * scale), page.text(line).toString());
                } else if (const auto* line = std::get_if<LineItem>(&item)) {
                    painter.setPen(QPen(QColor::fromRgba(line->color), line->weightPt * 25.4 / 72 * scale));
                    painter.drawLine(QPointF(line->x1 * scale, line->y1 * scale),
                                     QPointF(line->x2 * scale, line->y2 * scale));
                } else if (const auto* image = std::get_if<ImageItem>(&item)) {
                    const MmRect& b = image->box;
                    painter.drawImage(QRectF(b.x * scale, b.y * scale, b.width * scale, b.height * scale),
                                      document.images()[image->image]);
                } else if (const auto* check = std::get_if<CheckBoxItem>(&item)) {
                    const MmRect& b = check->box;
                    painter.setPen(QPen(Qt::black, 0.75 * 25.4 / 72 * scale));
                    painter.drawRect(QRectF(b.x * scale, b.y * scale, b.width * scale, b.height * scale));
                }
            }
        }
        painter.end();
    }
    state.counters["bytes"] = double(QFile(file).size());
}
BENCHMARK(BM_DirectPainter)->Unit(benchmark::kMillisecond);

// The same items with nothing but cairo calls: the fonts fontconfig picks by name, each line
// set with cairo_show_text (cairo finds the glyphs), no clipping, no alignment anchoring.
void BM_DirectCairo(benchmark::State& state)
{
    const Document& document = report();
    const QByteArray file = outputFile("direct-cairo.pdf").toLocal8Bit();
    const QSizeF sheet(297 / (25.4 / 72), 210 / (25.4 / 72));
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create(file.constData(), sheet.width(), sheet.height());
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 72 / 25.4, 72 / 25.4);  // millimetres
        std::vector<cairo_font_face_t*> faces;
        for (const FontSpec& font : document.fonts()) {
            FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans"));
            FcPatternAddInteger(pattern, FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
            FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result;
            FcPattern* match = FcFontMatch(nullptr, pattern, &result);
            faces.push_back(cairo_ft_font_face_create_for_pattern(match));
            FcPatternDestroy(match);
            FcPatternDestroy(pattern);
        }
        std::vector<cairo_surface_t*> pictures;
        std::vector<QImage> converted;
        for (const QImage& image : document.images()) {
            converted.push_back(image.convertToFormat(QImage::Format_RGB32));
            QImage& c = converted.back();
            pictures.push_back(cairo_image_surface_create_for_data(c.bits(), CAIRO_FORMAT_RGB24, c.width(), c.height(),
                                                                   c.bytesPerLine()));
        }
        for (int i = 0; i < document.availablePageCount(); ++i) {
            const Page& page = document.page(i);
            for (const DrawItem& item : page.items()) {
                if (const auto* text = std::get_if<TextItem>(&item)) {
                    cairo_set_font_face(cr, faces[text->font]);
                    cairo_set_font_size(cr, document.fonts()[text->font].pointSize * 25.4 / 72);
                    cairo_set_source_rgb(cr, 0, 0, 0);
                    for (const TextLine& line : page.lines(*text)) {
                        cairo_move_to(cr, line.x, line.baseline);
                        cairo_show_text(cr, page.text(line).toUtf8().constData());
                    }
                } else if (const auto* line = std::get_if<LineItem>(&item)) {
                    cairo_set_line_width(cr, line->weightPt * 25.4 / 72);
                    cairo_move_to(cr, line->x1, line->y1);
                    cairo_line_to(cr, line->x2, line->y2);
                    cairo_stroke(cr);
                } else if (const auto* image = std::get_if<ImageItem>(&item)) {
                    const MmRect& b = image->box;
                    const QImage& picture = converted[image->image];
                    cairo_save(cr);
                    cairo_translate(cr, b.x, b.y);
                    cairo_scale(cr, b.width / picture.width(), b.height / picture.height());
                    cairo_set_source_surface(cr, pictures[image->image], 0, 0);
                    cairo_paint(cr);
                    cairo_restore(cr);
                } else if (const auto* check = std::get_if<CheckBoxItem>(&item)) {
                    const MmRect& b = check->box;
                    cairo_set_line_width(cr, 0.75 * 25.4 / 72);
                    cairo_rectangle(cr, b.x, b.y, b.width, b.height);
                    cairo_stroke(cr);
                }
            }
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        for (cairo_surface_t* picture : pictures)
            cairo_surface_destroy(picture);
        for (cairo_font_face_t* face : faces)
            cairo_font_face_destroy(face);
    }
    state.counters["bytes"] = double(QFile(QString::fromLocal8Bit(file)).size());
    state.counters["bytes/page"] = double(QFile(QString::fromLocal8Bit(file)).size()) / kPages;
}
BENCHMARK(BM_DirectCairo)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the device's times over the direct drawing's (the medians when
// repetitions are asked for). CPU time is the steadier figure on a busy machine.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.aggregate_name.empty();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median)
                m_times[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        printRatio("Qt PDF device over direct drawing", "BM_QtPdfDevice", "BM_DirectPainter");
        printRatio("cairo PDF device over Qt PDF device", "BM_CairoPdfDevice", "BM_QtPdfDevice");
        printRatio("cairo PDF device over direct cairo drawing", "BM_CairoPdfDevice", "BM_DirectCairo");
    }

private:
    void printRatio(const char* caption, const char* measured, const char* baseline) const
    {
        const auto m = m_times.find(measured);
        const auto b = m_times.find(baseline);
        if (m == m_times.end() || b == m_times.end() || b->second.real <= 0 || b->second.cpu <= 0)
            return;
        std::cout << caption << ": " << m->second.real / b->second.real << "x real time, "
                  << m->second.cpu / b->second.cpu << "x CPU time\n";
    }

    struct Times {
        double real = 0;
        double cpu = 0;
    };
    std::map<std::string, Times> m_times;
};

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
