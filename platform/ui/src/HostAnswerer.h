#pragma once

namespace zorva::ui {

class DialogScript;

// A host that loads the module cannot reach the module's own copy of this toolkit, but it
// shares Qt with it. A host that wants to answer the module's modal windows (a batch run,
// a test host) publishes a QObject as the application property "zorvaDialogAnswerer" with
// these invokable methods:
//   int answerMessage(const QString& caption, const QString& text, int icon)
//   int answerForm(QObject* form)                  // a modal result
//   QString answerPrint(const QString& caption)    // output PDF file; empty cancels
// This returns a script that forwards to that object, or null when none is published.
DialogScript* hostDialogScript();

}  // namespace zorva::ui
