#pragma once

// Printing a report on the device its settings name: the report engine's "print".

class QWidget;

namespace zorva::report {

class Report;

class ReportPrinter {
public:
    // Generates the report afresh (its before-print handler runs) and sends it to its device:
    //   Printer: through the print dialog (unless showPrintDialog is off, then straight to
    //            the default printer), offering a PDF file when allowPrintToFile is on;
    //   PdfFile: to outputFileName, or "Report.pdf" in the documents folder;
    //   Archive: to archiveFileName, or "ReportArchive.raf" in the documents folder;
    //   Screen:  only generates; a page viewer bound to the report shows the result.
    // Returns false when the user cancelled the print dialog. Failures throw (DeviceError,
    // or the engine's exception for generation).
    static bool print(Report& report, QWidget* parent = nullptr);
};

}  // namespace zorva::report
