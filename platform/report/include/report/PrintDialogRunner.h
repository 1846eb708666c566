#pragma once

// How the printer device asks the user where and what to print. The real form shows the
// system print dialog; a host or test without a screen installs a scripted one.

#include <memory>

class QPrinter;
class QWidget;

namespace zorva::report {

// What the dialog is asked about.
struct PrintDialogRequest {
    // The report's pages: the limits of the page range. 0: not known yet (a long report is
    // asked about before it is generated to its end, and printed as it is generated).
    int pageCount = 0;
    bool allowPrintToFile = true;  // whether the dialog offers printing to a (PDF) file

    // The last page the range may name: the page count, or any page while it is not known
    // (pages past the report's end are not printed).
    int lastPage() const { return pageCount > 0 ? pageCount : 99999; }
};

class PrintDialogRunner {
public:
    virtual ~PrintDialogRunner() = default;

    // Asks how to print. `printer` comes preset (document name, paper, default output file);
    // a confirming runner leaves the user's choices in it (printer or output file, page
    // range, copies). Returns false when the user cancels.
    virtual bool run(QPrinter& printer, const PrintDialogRequest& request, QWidget* parent) = 0;

    // The runner the printer device uses: the one installed here, or else the system print
    // dialog (answered by the toolkit's dialog script when one is installed).
    static std::shared_ptr<PrintDialogRunner> current();
    // Installs a runner for the whole process; nullptr brings back the system dialog.
    static void install(std::shared_ptr<PrintDialogRunner> runner);
};

}  // namespace zorva::report
