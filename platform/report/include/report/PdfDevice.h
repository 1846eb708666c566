#pragma once

#include "report/PageModel.h"

#include <QString>

#include <vector>

namespace zorva::report {

class PrintProgress;

// What draws the PDF: cairo (the default: faster, smaller files) or Qt's PDF engine, which
// the screen and the printers share.
enum class PdfEngine { Cairo, Qt };

struct PdfOptions {
    PdfEngine engine = PdfEngine::Cairo;
    // Resolution of the drawing coordinates in dots per inch. The default is 1200.
    int resolution = 1200;
    // Document title in the PDF's properties; empty: the document's name.
    QString title;
    QString creator = QStringLiteral("Zorva ERP");
    // Told of every page written; may be null.
    PrintProgress* progress = nullptr;
};

// Writes a report as a PDF file: one sheet per page, sized and turned as the report's page
// setup says, fonts embedded as subsets so the text can be searched and copied.
class PdfDevice {
public:
    // Generates whatever the report has not generated yet and writes all its pages.
    // The file is replaced only once it is complete: a failure (DeviceError for the file,
    // the engine's own exception for generation) leaves an existing file untouched.
    static void write(Document& document, const QString& fileName, const PdfOptions& options = {});
    // The same for chosen pages: 0-based indexes in printing order, repeats allowed (copies).
    static void writePages(Document& document, const QString& fileName, const std::vector<int>& pages,
                           const PdfOptions& options = {});

    // Writes the report's pages as they are generated, each released once it is written
    // (Document::releasePagesBefore), so memory does not grow with the page count; the
    // document keeps no finished page afterwards. The file is replaced only once complete.
    static void stream(Document& document, const QString& fileName, const PdfOptions& options = {});

    // "Report.pdf" in the user's documents folder: the print dialog's default file.
    static QString defaultFileName();
};

}  // namespace zorva::report
