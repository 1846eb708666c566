/*
 * Writes a report's sheets to a PDF file through one of two engines: a cairo writer that draws
 * into memory before the result is packed, or Qt's QPdfWriter drawing straight to the output.
 * writePdfFile pulls sheets one at a time from a NextPage callback until it returns null.
 * PdfDevice::write and writePages feed it from a SheetSequence through writePdfPages, while stream
 * generates each page on demand and releases the pages already written. The output file is
 * committed only after the whole document has been written without an exception.
 */
#include "report/PdfDevice.h"

#include "report/PrintProgress.h"

#include "CairoPdfWriter.h"
#include "PackedPdf.h"
#include "PageLayouts.h"
#include "PageStream.h"
#include "PdfFile.h"
#include "SheetSequence.h"
#include "WriteError.h"
#include "report/DeviceError.h"
#include "report/PageRenderer.h"

#include <core/SafeOutputFile.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>

#include <functional>
#include <numeric>

namespace zorva::report {

namespace {

// Each page is drawn at the sheet's origin; the first sheet is the writer's initial page, so
// newPage() is called only from the second sheet on.
void writeWithQt(const Document& document, QIODevice& file, const QString& fileName, const QString& title,
                 const PdfOptions& options, const NextPage& next)
{
    QPdfWriter writer(&file);
    writer.setResolution(options.resolution);
    writer.setPageLayout(sheetLayout(document.pageSetup()));
    writer.setTitle(title);
    writer.setCreator(options.creator);

    QPainter painter;
    if (!painter.begin(&writer))
        throw DeviceError(writeError(fileName, QStringLiteral("falha ao iniciar o PDF")));
    const PageRenderer renderer(document);
    // Resolution is in dots per inch, so dividing by 25.4 gives dots per millimetre: 1200 dpi
    // makes about 47.24.
    const double scale = options.resolution / 25.4;
    // The loop ends as soon as next returns null; with no sheets at all the painter is still begun
    // and ended.
    for (std::size_t i = 0; const Page* page = next(i); ++i) {
        if (i > 0 && !writer.newPage())
            throw DeviceError(writeError(fileName, QStringLiteral("falha ao criar a página %1").arg(i + 1)));
        renderer.render(painter, *page, QPointF(0, 0), scale);
    }
    if (!painter.end())
        throw DeviceError(writeError(fileName, QStringLiteral("falha ao concluir o PDF")));
}

}  // namespace

void writePdfFile(const Document& document, const QString& fileName, const PdfOptions& options, const NextPage& next)
{
    // Both checks run before the output file is opened, so bad arguments leave nothing on disk.
    if (fileName.isEmpty())
        throw DeviceError(QStringLiteral("Nenhum arquivo foi informado para o PDF."));
    if (options.resolution <= 0)
        throw DeviceError(QStringLiteral("Resolução inválida para o PDF: %1.").arg(options.resolution));

    core::SafeOutputFile file = openOutputFile(fileName);
    // An empty title in the options falls back to the document's name.
    const QString title = options.title.isEmpty() ? document.name() : options.title;
    try {
        if (options.engine == PdfEngine::Cairo) {
            // Drawn in memory first (a few KB a page): this cairo writes no object streams, they
            // are packed after; only the target is written to disk, so a failed write names its cause.
            QByteArray drawn;
            QBuffer drawing(&drawn);
            drawing.open(QIODevice::WriteOnly);
            CairoPdfWriter writer(document, drawing, title, options.creator);
            for (std::size_t i = 0; const Page* page = next(i); ++i)
                writer.addPage(*page);
            writer.finish();
            writePackedPdf(drawn, file.device(), fileName);
        } else {
            writeWithQt(document, file.device(), fileName, title, options, next);
        }
    } catch (const DeviceError&) {
        // The writer's own words for a failed write say less than the system's.
        if (!file.writeFailure().empty())
            throw DeviceError(writeError(fileName, QString::fromStdString(file.writeFailure())));
        // With no system failure recorded, the writer's own error goes up unchanged; exceptions of
        // other types are not caught here and skip this check.
        throw;
    }
    // Reached only when nothing was thrown above, so a failed write never replaces fileName.
    commitOutputFile(file, fileName);
}

void PdfDevice::write(Document& document, const QString& fileName, const PdfOptions& options)
{
    // All pages first: a generation failure must not leave half a report behind.
    document.generateAll();
    // Page indices are zero-based: a document of 3 pages gives {0, 1, 2}.
    std::vector<int> pages(static_cast<std::size_t>(document.availablePageCount()));
    std::iota(pages.begin(), pages.end(), 0);
    writePages(document, fileName, pages, options);
}

void PdfDevice::writePages(Document& document, const QString& fileName, const std::vector<int>& pages,
                           const PdfOptions& options)
{
    // Every index is checked before the file is opened; the message numbers pages from 1, so index
    // 4 is reported as page 5.
    for (int index : pages) {
        if (!document.ensurePage(index))
            throw DeviceError(QStringLiteral("O relatório não tem a página %1.").arg(index + 1));
    }
    PageStream stream(document, {});
    SheetSequence sheets(stream, pages);
    writePdfPages(document, sheets, fileName, options);
}

void writePdfPages(const Document& tables, SheetSequence& sheets, const QString& fileName, const PdfOptions& options)
{
    std::size_t written = 0;
    writePdfFile(tables, fileName, options, [&](std::size_t i) -> const Page* {
        // A request for sheet i means i sheets are done, so progress is reported before the next
        // sheet is fetched; the request for sheet 0 reports nothing.
        if (i > 0 && options.progress)
            options.progress->written(static_cast<int>(i), sheets.total());
        const Page* page = sheets.next();
        // Keeps the count of sheets actually handed out, so the final report below fills the bar
        // with that count even when the total was not known.
        written = page ? i + 1 : i;
        return page;
    });
    if (options.progress && written > 0)
        options.progress->written(static_cast<int>(written), static_cast<int>(written));
}

void PdfDevice::stream(Document& document, const QString& fileName, const PdfOptions& options)
{
    writePdfFile(document, fileName, options, [&](std::size_t i) -> const Page* {
        const int index = static_cast<int>(i);
        // The sheet before this one is written: it is not needed any more.
        document.releasePagesBefore(index);
        if (index > 0 && options.progress)
            options.progress->generated(index);
        // A null return, when the document has no page at this index, ends the file.
        return document.ensurePage(index) ? &document.page(index) : nullptr;
    });
    // Drops the remaining pages once the file is written; if writing throws, this step is skipped.
    document.releasePagesBefore(document.availablePageCount());
}

QString PdfDevice::defaultFileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Report.pdf"));
}

}  // namespace zorva::report
