#pragma once

#include "report/PageModel.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace zorva::report {

class PrintProgress;

struct PrintSettings {
    bool showDialog = true;        // off: straight to the default printer
    bool allowPrintToFile = true;  // the dialog offers printing to a PDF file
    // How much of the page model a report generated for the printout alone may fill before
    // the print dialog is asked: a shorter report is generated whole and the dialog knows its
    // page count; a longer one is asked about with the count not known yet and goes on
    // generating as it prints, each page dropped once drawn.
    std::size_t keptPageBytes = 16 * 1024 * 1024;
};

// Prints a report on a printer or, when the user chooses a file in the print dialog, as a
// PDF file. The dialog goes through PrintDialogRunner::current(), so a host without a
// screen can answer it.
class PrinterDevice {
public:
    // Asks through the print dialog and prints; a long job shows its progress over `parent`.
    // Returns false when the user cancelled. Failures throw: DeviceError for the printer or
    // file (also when no dialog is shown and no printer is installed, or the chosen range
    // holds no page of the report), the engine's exception for generation.
    //
    // Without `regenerate` the report is generated to its end first and every page is kept
    // (a viewer's document). With it, the document is one the caller generated only for this
    // printout: past settings.keptPageBytes the dialog is asked before the rest is generated,
    // and each page goes to the printer or file as it is generated, so the report is
    // generated once and memory does not grow with the page count. Only a page wanted again
    // after it was dropped (collated copies) makes the report generated again. The document's
    // pages may be gone afterwards.
    using Regenerate = std::function<std::shared_ptr<Document>()>;
    static bool print(Document& document, QWidget* parent = nullptr, const PrintSettings& settings = {},
                      const Regenerate& regenerate = {});

    // Prints on a printer already set up (no dialog): its page range, copies, collation and
    // page order are honoured. `progress` (may be null) is told of every sheet.
    static void print(Document& document, QPrinter& printer, PrintProgress* progress = nullptr);

    // Presets a printer for the report: document name, the report's sheet drawn from its
    // corner, and "Report.pdf" in the documents folder when no printer is installed.
    static void prepare(QPrinter& printer, const Document& document);

    // The 0-based pages to send, in order, for a 1-based page range (0 and 0: all pages),
    // `copies` copies (collated: whole sets; else each page repeated) and page order.
    // Throws DeviceError when the range holds no page of the report (or it has none).
    static std::vector<int> pageSequence(int pageCount, int fromPage, int toPage, int copies, bool collate,
                                         bool lastPageFirst);
};

}  // namespace zorva::report
