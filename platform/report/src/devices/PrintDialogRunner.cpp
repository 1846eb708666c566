/*
 * Chooses how the print dialog is shown. A process-wide runner, guarded by a mutex, defaults to
 * the system runner. That runner answers through the toolkit's dialog script when one is
 * installed, and otherwise through QPrintDialog. install() swaps in another runner. current()
 * hands out a shared pointer, so a caller keeps its runner alive even if it is replaced in the
 * meantime.
 */
#include "report/PrintDialogRunner.h"

#include "ui/DialogScript.h"

#include <QAbstractPrintDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <mutex>

namespace zorva::report {

namespace {

QString caption()
{
    return QStringLiteral("Imprimir");
}

// The system print dialog, or the toolkit's dialog script when one is installed.
class SystemPrintDialogRunner final : public PrintDialogRunner {
public:
    bool run(QPrinter& printer, const PrintDialogRequest& request, QWidget* parent) override;
};

std::mutex g_runnerMutex;
std::shared_ptr<PrintDialogRunner> g_runner;

}  // namespace

std::shared_ptr<PrintDialogRunner> PrintDialogRunner::current()
{
    const std::lock_guard lock(g_runnerMutex);
    // Created on first use, and again after install() has been given a null runner.
    if (!g_runner)
        g_runner = std::make_shared<SystemPrintDialogRunner>();
    return g_runner;
}

void PrintDialogRunner::install(std::shared_ptr<PrintDialogRunner> runner)
{
    const std::lock_guard lock(g_runnerMutex);
    g_runner = std::move(runner);
}

bool SystemPrintDialogRunner::run(QPrinter& printer, const PrintDialogRequest& request, QWidget* parent)
{
    // A host running without a screen answers through the toolkit's dialog script.
    if (ui::DialogScript* script = ui::DialogScript::current()) {
        QString outputFile;
        // A false answer counts as a cancelled print; an empty file name keeps the printer's
        // output as it was set before.
        if (!script->runPrint(caption(), outputFile))
            return false;
        if (!outputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(outputFile);
        }
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(caption());
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange |
                                                       QAbstractPrintDialog::PrintCollateCopies |
                                                       QAbstractPrintDialog::PrintShowPageSize;
    if (request.allowPrintToFile)
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    // Page choices in the dialog are bounded from 1 to the request's last page.
    dialog.setMinMax(1, request.lastPage());
    // Only an accepted dialog returns true; any other result counts as cancelled.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace zorva::report
