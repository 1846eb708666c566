#include "DeviceFixture.h"

#include <algorithm>

#include "report/PageRenderer.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>

#include <stdexcept>

namespace zorva::report::testing {

void ensureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "report_device_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

void addText(Document& document, Page& page, const QString& text, MmRect box, Alignment alignment, FontSpec font)
{
    // Measured at 1200 dpi with the devices' font, as the engine does.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(47244);
    probe.setDotsPerMeterY(47244);
    const QFontMetricsF metrics(PageRenderer::deviceFont(font), &probe);
    const double mmPerDot = 25.4 / probe.logicalDpiX();
    const float width = static_cast<float>(metrics.horizontalAdvance(text) * mmPerDot);
    TextLine line;
    line.width = width;
    line.baseline = box.y + static_cast<float>(metrics.ascent() * mmPerDot);
    switch (alignment) {
    case Alignment::Left:
        line.x = box.x;
        break;
    case Alignment::Right:
        line.x = box.right() - width;
        break;
    case Alignment::Center:
        line.x = box.x + (box.width - width) / 2;
        break;
    }
    TextItem item;
    item.box = box;
    item.font = document.fontIndex(font);
    item.alignment = alignment;
    const QString texts[] = {text};
    const TextLine lines[] = {line};
    page.addText(item, texts, lines);
}

QString rowText(int page, int row)
{
    return QStringLiteral("Pedido %1-%2 Alcatra Maturada").arg(page).arg(row);
}

namespace {

void buildPage(Document& document, int number)
{
    Page& page = document.appendPage();
    FontSpec title;
    title.pointSize = 16;
    title.bold = true;
    addText(document, page, QStringLiteral("Relatório de teste - página %1").arg(number), {100, 10, 150, 8},
            Alignment::Right, title);
    page.addItem(LineItem{0, 20, 280, 20, 0.75f, 0xff000000});
    for (int row = 1; row <= kRows; ++row) {
        const float y = 25.0f + row * 5.0f;
        addText(document, page, rowText(number, row), {10, y, 80, 4.5f});
        addText(document, page, QStringLiteral("%1,500").arg(row * 1000 + number), {100, y, 30, 4.5f},
                Alignment::Right);
    }
    page.addItem(RectItem{kFilledBox, kFillColor, 0xff000000, 1.0f});
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    page.addItem(ImageItem{{10, 150, 40, 20}, document.addImage(logo)});
    page.addItem(CheckBoxItem{{60, 150, 4, 4}, true, 0xff000000});
    document.finishPage();
}

}  // namespace

std::unique_ptr<Document> sampleDocument(int pages, int failAfter, int* mostPagesHeld)
{
    ensureApplication();
    PageSetup setup;
    setup.orientation = Orientation::Landscape;
    auto document = std::make_unique<Document>(setup, QStringLiteral("Report"));
    document->setProducer([pages, failAfter, mostPagesHeld](Document& doc) {
        const int next = doc.availablePageCount();
        if (failAfter >= 0 && next >= failAfter)
            throw std::runtime_error("data pipeline failed");
        if (next >= pages)
            return false;
        buildPage(doc, next + 1);
        if (mostPagesHeld)
            *mostPagesHeld = std::max(*mostPagesHeld, doc.availablePageCount() - doc.firstKeptPage());
        return next + 1 < pages;
    });
    return document;
}

}  // namespace zorva::report::testing
