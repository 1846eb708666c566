#include "report/PrinterDevice.h"

#include "report/PrintProgress.h"

#include "PageLayouts.h"
#include "PageStream.h"
#include "PdfFile.h"
#include "SheetSequence.h"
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

// Sends the sheets the printer's range, copies and order ask for. `pageCount` 0: not known
// yet, the pages are sent as they are generated.
void printStream(PageStream& stream, int pageCount, QPrinter& printer, PrintProgress* progress)
{
    const bool ranged = printer.printRange() == QPrinter::PageRange;
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    // A printer that makes copies itself gets one set; for a file the copies are drawn.
    const bool drawCopies = toFile || !printer.supportsMultipleCopies();
    SheetChoice choice;
    choice.fromPage = ranged ? printer.fromPage() : 0;
    choice.toPage = ranged ? printer.toPage() : 0;
    choice.copies = drawCopies ? printer.copyCount() : 1;
    choice.collate = printer.collateCopies();
    choice.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    SheetSequence sheets(stream, pageCount, choice);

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
        writePdfPages(stream.tables(), sheets, fileName, options);
        return;
    }

    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw DeviceError(
            QStringLiteral("Não foi possível iniciar a impressão na impressora \"%1\".").arg(printer.printerName()));
    const PageRenderer renderer(stream.tables());
    const double scale = printer.resolution() / 25.4;
    for (int sheet = 0;; ++sheet) {
        const Page* page = nullptr;
        try {
            page = sheets.next();
        } catch (...) {
            printer.abort();  // nothing half-printed goes out
            throw;
        }
        if (!page)
            break;
        if (sheet > 0 && !printer.newPage()) {
            printer.abort();
            throw DeviceError(QStringLiteral("A impressora \"%1\" recusou a página %2.")
                                  .arg(printer.printerName())
                                  .arg(sheets.currentPage() + 1));
        }
        renderer.render(painter, *page, QPointF(0, 0), scale);
        if (progress)
            progress->written(sheet + 1, sheets.total());
    }
    if (!painter.end())
        throw DeviceError(QStringLiteral("A impressão na impressora \"%1\" falhou.").arg(printer.printerName()));
}

}  // namespace

bool PrinterDevice::print(Document& document, QWidget* parent, const PrintSettings& settings,
                          const Regenerate& regenerate)
{
    {
        // Its own window, gone before the print dialog shows. A viewer's document is generated
        // to its end (its pages are kept anyway) and the dialog knows its page count. One
        // generated for this printout alone is generated only while its pages fit: a longer
        // one is asked about with its total not known yet and printed as it is generated.
        PrintProgress generation(parent);
        for (int page = 0; (!regenerate || document.byteSize() <= settings.keptPageBytes) && document.ensurePage(page);
             ++page)
            generation.generated(page + 1);
    }
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, document);
    const int pageCount = document.isComplete() ? document.availablePageCount() : 0;
    if (settings.showDialog) {
        PrintDialogRequest request;
        request.pageCount = pageCount;
        request.allowPrintToFile = settings.allowPrintToFile;
        if (!PrintDialogRunner::current()->run(printer, request, parent))
            return false;
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        throw DeviceError(QStringLiteral("Nenhuma impressora está instalada."));
    }
    PrintProgress printing(parent);
    // A report whose pages all fit stays as it is: copies read it again. One still being
    // generated drops each page once drawn; a page wanted again (collated copies) comes from
    // the report generated again.
    PageStream stream(document, pageCount > 0 ? Regenerate{} : regenerate);
    printStream(stream, pageCount, printer, &printing);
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
