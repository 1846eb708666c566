#include "report/PrinterDevice.h"

#include "report/PrintProgress.h"

#include "PageLayouts.h"
#include "PageStream.h"
#include "PdfFile.h"
#include "report/DeviceError.h"
#include "report/PageRenderer.h"
#include "report/PdfDevice.h"
#include "report/PrintDialogRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace zorva::report {

namespace {

// Sends the pages of `stream` the printer's range, copies and order ask for.
void printStream(PageStream& stream, int pageCount, QPrinter& printer, PrintProgress* progress)
{
    const bool ranged = printer.printRange() == QPrinter::PageRange;
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    // A printer that makes copies itself gets one set; for a file the copies are drawn.
    const bool drawCopies = toFile || !printer.supportsMultipleCopies();
    const bool lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    const std::vector<int> pages =
        PrinterDevice::pageSequence(pageCount, ranged ? printer.fromPage() : 0, ranged ? printer.toPage() : 0,
                                    drawCopies ? printer.copyCount() : 1, printer.collateCopies(), lastPageFirst);
    if (lastPageFirst)
        stream.keepPages();

    if (toFile) {
        const QString fileName = printer.outputFileName();
        if (fileName.isEmpty())
            throw DeviceError(QStringLiteral("Nenhum arquivo foi informado para a impressão."));
        if (fileName == PdfDevice::defaultFileName())
            QDir().mkpath(QFileInfo(fileName).absolutePath());
        // Through the PDF device: the file is replaced only once it is complete.
        PdfOptions options;
        options.title = printer.docName();
        options.progress = progress;
        writePdfPages(stream, fileName, pages, options);
        return;
    }

    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw DeviceError(
            QStringLiteral("Não foi possível iniciar a impressão na impressora \"%1\".").arg(printer.printerName()));
    const PageRenderer renderer(stream.tables());
    const double scale = printer.resolution() / 25.4;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            printer.abort();
            throw DeviceError(QStringLiteral("A impressora \"%1\" recusou a página %2.")
                                  .arg(printer.printerName())
                                  .arg(pages[i] + 1));
        }
        const Page* page = nullptr;
        try {
            page = &stream.page(pages[i]);
        } catch (...) {
            printer.abort();  // nothing half-printed goes out
            throw;
        }
        renderer.render(painter, *page, QPointF(0, 0), scale);
        if (progress)
            progress->written(static_cast<int>(i) + 1, static_cast<int>(pages.size()));
    }
    if (!painter.end())
        throw DeviceError(QStringLiteral("A impressão na impressora \"%1\" falhou.").arg(printer.printerName()));
}

}  // namespace

bool PrinterDevice::print(Document& document, QWidget* parent, const PrintSettings& settings,
                          const Regenerate& regenerate)
{
    {
        // Its own window, gone before the print dialog shows.
        PrintProgress generation(parent);
        for (int page = 0; document.ensurePage(page); ++page) {
            if (regenerate && document.byteSize() > settings.keptPageBytes)
                document.releasePagesBefore(page + 1);
            generation.generated(page + 1);
        }
    }
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, document);
    if (settings.showDialog) {
        PrintDialogRequest request;
        request.pageCount = document.availablePageCount();
        request.allowPrintToFile = settings.allowPrintToFile;
        if (!PrintDialogRunner::current()->run(printer, request, parent))
            return false;
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        throw DeviceError(QStringLiteral("Nenhuma impressora está instalada."));
    }
    PrintProgress printing(parent);
    // A report whose pages all fit stays as it is: copies need not generate it again. One that
    // did not is drawn from a second generation and keeps none of the first.
    const bool counted = document.firstKeptPage() > 0;
    if (counted)
        document.releasePagesBefore(document.availablePageCount());
    PageStream stream(document, counted ? regenerate : Regenerate{});
    printStream(stream, document.availablePageCount(), printer, &printing);
    return true;
}

void PrinterDevice::print(Document& document, QPrinter& printer, PrintProgress* progress)
{
    document.generateAll();
    PageStream stream(document, {});
    printStream(stream, document.availablePageCount(), printer, progress);
}

void PrinterDevice::prepare(QPrinter& printer, const Document& document)
{
    printer.setDocName(document.name());
    printer.setCreator(QStringLiteral("Zorva ERP"));
    printer.setPageLayout(sheetLayout(document.pageSetup()));
    printer.setFullPage(true);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfDevice::defaultFileName());
    }
}

std::vector<int> PrinterDevice::pageSequence(int pageCount, int fromPage, int toPage, int copies, bool collate,
                                             bool lastPageFirst)
{
    if (pageCount <= 0)
        throw DeviceError(QStringLiteral("O relatório não tem páginas para imprimir."));
    int first = 1;
    int last = pageCount;
    if (fromPage > 0 || toPage > 0) {
        first = std::max(1, fromPage);
        last = toPage > 0 ? std::min(toPage, pageCount) : pageCount;
    }
    if (first > last) {
        throw DeviceError(
            QStringLiteral("O intervalo de páginas %1 a %2 não existe no relatório, que tem %3 página(s).")
                .arg(fromPage)
                .arg(toPage)
                .arg(pageCount));
    }
    std::vector<int> set;
    for (int page = first; page <= last; ++page)
        set.push_back(page - 1);
    if (lastPageFirst)
        std::reverse(set.begin(), set.end());

    const int sets = std::max(1, copies);
    std::vector<int> sequence;
    sequence.reserve(set.size() * static_cast<std::size_t>(sets));
    if (collate) {
        for (int copy = 0; copy < sets; ++copy)
            sequence.insert(sequence.end(), set.begin(), set.end());
    } else {
        for (int page : set)
            sequence.insert(sequence.end(), static_cast<std::size_t>(sets), page);
    }
    return sequence;
}

}  // namespace zorva::report
