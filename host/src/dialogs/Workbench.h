#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zorva::ui {
class DialogScript;
class Form;
struct ScriptRecord;
}  // namespace zorva::ui

namespace zorva::host {

// Where a command of zorva-dialogs runs: the module's layers are loaded and synchronised
// with the session already. The workbench runs a command's work as a window's event
// handler, tells it when one of the module's windows appears, and in batch mode answers
// those windows from its script instead of a screen.
//
// Every appearance of the error dialog prints "MESSAGE: " and each line of its text,
// whatever the command.
class Workbench : public QObject {
    Q_OBJECT
public:
    Workbench(bool batch, std::ostream& out);
    ~Workbench() override;

    bool batch() const { return m_script != nullptr; }
    std::ostream& out() { return m_out; }
    // Prints "KEY: value" for each line of `text` (one line for an empty text).
    void print(const char* key, const QString& text);

    // Runs `work` as an event handler of a window: a failure that escapes it reaches the
    // application's exception handler, the error dialog, as in any window of the module.
    void runInWindowHandler(const std::function<void()>& work);

    // `shown` runs each time the module shows the window named `name` (its object name),
    // on a real screen and in batch mode alike, before the user or the script answers it.
    // Several may watch one window; they run in the order they were added.
    void whenShown(const QString& name, std::function<void(zorva::ui::Form&)> shown);
    // Batch mode: how the script answers the window (a modal result); on a real screen
    // the user answers and this is not used.
    void answerInBatch(const QString& name, std::function<int(zorva::ui::Form&)> answer);
    // Batch mode: the command answers every message box itself (with the modal result
    // `answer` returns), so message boxes no longer count as unexpected.
    void answerMessagesInBatch(std::function<int(const zorva::ui::ScriptRecord& shown)> answer);
    // Batch mode: the PDF file the next print dialog prints to.
    void printInBatchTo(const QString& pdfFile);

    // Batch mode: from here on every message box is answered with OK and printed as
    // "MESSAGE: " and its text, for commands whose dialogs may show one.
    void printMessages();

    // Batch mode: message boxes no command expected, as "caption: text". A run that
    // shows any has failed.
    QStringList unexpectedMessages() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::ostream& m_out;
    std::unique_ptr<zorva::ui::DialogScript> m_script;
    bool m_messagesAnswered = false;  // by the command
    std::vector<std::pair<QString, std::function<void(zorva::ui::Form&)>>> m_shown;
};

// Writes `bytes` to `path` the safe way (core::SafeOutputFile); throws std::runtime_error
// naming the file and the reason when it cannot.
void writeFile(const std::string& path, const QByteArray& bytes);

// Which file `path` names (device and inode; zeros when none): every output is a new file
// put in place, so an unchanged identity means nothing was written.
using FileIdentity = std::pair<unsigned long, unsigned long>;
FileIdentity fileIdentity(const std::string& path);

}  // namespace zorva::host
