#pragma once

#include "report/PrintDialogRunner.h"

#include <QString>

#include <deque>

namespace zorva::report {

// One scripted answer of the print dialog.
struct PrintChoice {
    bool accepted = true;
    QString outputFileName;  // empty: the printer the dialog had selected; else a PDF file
    int fromPage = 0;        // 1-based, inclusive; 0 and 0: all pages
    int toPage = 0;
    int copies = 1;
};

// Answers the print dialog from a queue of choices, in order. With no choice left it
// cancels, so a script that forgot an answer never prints by accident. A choice the real
// dialog would not offer (a file where printing to a file is not allowed) throws
// std::invalid_argument: the script is wrong.
class ScriptedPrintDialogRunner final : public PrintDialogRunner {
public:
    void enqueue(PrintChoice choice) { m_choices.push_back(std::move(choice)); }
    int timesAsked() const { return m_timesAsked; }
    const PrintDialogRequest& lastRequest() const { return m_lastRequest; }

    bool run(QPrinter& printer, const PrintDialogRequest& request, QWidget* parent) override;

private:
    std::deque<PrintChoice> m_choices;
    int m_timesAsked = 0;
    PrintDialogRequest m_lastRequest;
};

}  // namespace zorva::report
