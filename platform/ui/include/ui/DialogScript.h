#pragma once

#include "ui/MessageDlg.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <stdexcept>

namespace zorva::ui {

class Form;

// What a scripted window showed, in the order it was shown.
struct ScriptRecord {
    enum class Kind { Message, Form, Print, SaveFile, OpenFile };
    Kind kind = Kind::Message;
    QString caption;    // message box caption, window caption or dialog title
    QString text;       // message box text
    QString name;       // form: object name
    QString className;  // form: C++ class, without namespaces
    DialogType icon = DialogType::Custom;
    Buttons buttons;
    bool modal = true;  // forms: ShowModal() or Show()
    bool answered = false;
    int result = 0;  // modal result given (print / file dialogs: 1 accepted, 2 cancelled)
    QString path;    // file chosen, or print output file
};

// Thrown when a scripted run reaches a window the script has no answer for; the failure is
// also kept in DialogScript::failures().
class UnscriptedDialog : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Answers modal windows, message boxes and common dialogs without a screen and without a
// blocking loop, for tests and for the host's batch mode.
//
// Constructing a DialogScript installs it for the whole process; destroying it restores
// the one installed before (scripts nest). While one is installed nothing blocks: a window
// it has no answer for fails loudly (UnscriptedDialog, recorded in failures()). With no
// script installed, real Qt windows and dialogs appear.
//
// Forms shown modally are really shown (not blocking), the answer runs with the form, and
// the form is hidden again. The answer may click buttons, type, set values, and show more
// scripted windows. The modal result is the form's ModalResult if the answer set one
// (e.g. by clicking OK), else the value the answer returned, else mrCancel.
//
// Forms are matched by object name, by class name with or without namespaces
// ("TF_Preview" or "zorva::framework::TF_Preview").
class DialogScript {
public:
    using MessageAnswer = std::function<int(const ScriptRecord& shown)>;
    using FormAnswer = std::function<int(Form& form)>;

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // The script installed last; else, when a host has published an answerer object as
    // the application property "zorvaDialogAnswerer", a script that forwards to it (see
    // HostAnswerer.h); else null.
    static DialogScript* current();

    // Message boxes: queued answers are used once each, in order; answerAllMessages() is
    // the answer for any message box once the queue is empty.
    DialogScript& answerMessage(int result = 1);
    DialogScript& answerMessage(MessageAnswer answer);
    DialogScript& answerAllMessages(int result);
    DialogScript& answerEveryMessage(MessageAnswer answer);

    // Forms: answerForm() answers the next matching form once; answerEveryForm() answers
    // every matching form. Once-answers are tried first.
    DialogScript& answerForm(const QString& nameOrClass, FormAnswer answer);
    DialogScript& answerEveryForm(const QString& nameOrClass, FormAnswer answer);
    // A modeless Show() is only recorded; this lets an answer run on it as well.
    DialogScript& onModelessForm(const QString& nameOrClass, FormAnswer answer);

    // Print dialog: accept, printing to `outputFile` (PDF); or cancel.
    // answerEveryPrint() answers every print dialog once the queue is empty: it returns the
    // output file, empty to cancel.
    DialogScript& answerEveryPrint(std::function<QString(const QString& caption)> answer);
    DialogScript& answerPrint(const QString& outputFile);
    DialogScript& cancelPrint();
    // File dialogs: the path chosen; an empty path cancels.
    DialogScript& answerSaveFile(const QString& path);
    DialogScript& answerOpenFile(const QString& path);

    const QList<ScriptRecord>& log() const { return m_log; }
    // The message-box records only.
    QList<ScriptRecord> messages() const;
    const QStringList& failures() const { return m_failures; }
    // Answers queued but never used.
    int unusedAnswers() const;
    void clearLog() { m_log.clear(); }

    // --- used by the toolkit ---
    int runMessage(ScriptRecord record);
    int runForm(Form& form, bool modal);
    // Returns true when accepted; fills `outputFile`.
    bool runPrint(const QString& caption, QString& outputFile);
    // Returns the chosen path, empty when cancelled.
    QString runFile(ScriptRecord::Kind kind, const QString& caption);

private:
    struct FormRule {
        QString match;
        FormAnswer answer;
        bool once;
        bool modeless;
    };
    struct PrintAnswer {
        bool accept = false;
        QString outputFile;
    };

    [[noreturn]] void fail(const QString& message);
    static bool matches(const Form& form, const QString& match);

    DialogScript* m_previous = nullptr;
    std::deque<MessageAnswer> m_messageAnswers;
    MessageAnswer m_defaultMessageAnswer;
    std::deque<FormRule> m_formRules;
    std::deque<PrintAnswer> m_printAnswers;
    std::function<QString(const QString&)> m_defaultPrintAnswer;
    std::deque<QString> m_saveAnswers;
    std::deque<QString> m_openAnswers;
    QList<ScriptRecord> m_log;
    QStringList m_failures;
};

}  // namespace zorva::ui
