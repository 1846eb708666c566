#include "report/ScriptedPrintDialogRunner.h"

#include <QPrinter>

#include <algorithm>
#include <stdexcept>

namespace zorva::report {

bool ScriptedPrintDialogRunner::run(QPrinter& printer, const PrintDialogRequest& request, QWidget*)
{
    ++m_timesAsked;
    m_lastRequest = request;
    if (m_choices.empty())
        return false;
    const PrintChoice choice = m_choices.front();
    m_choices.pop_front();
    if (!choice.accepted)
        return false;
    if (!choice.outputFileName.isEmpty()) {
        if (!request.allowPrintToFile)
            throw std::invalid_argument("scripted print dialog: printing to a file is not offered here");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.outputFileName);
    }
    if (choice.fromPage > 0 || choice.toPage > 0) {
        // An open end runs to the first or last page; the printer device checks the rest.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(choice.fromPage > 0 ? choice.fromPage : 1,
                          choice.toPage > 0 ? choice.toPage : std::max(request.lastPage(), choice.fromPage));
    } else {
        printer.setPrintRange(QPrinter::AllPages);
    }
    printer.setCopyCount(choice.copies);
    return true;
}

}  // namespace zorva::report
