// error TEXT [--copy FILE]: a failure raised in a window's handler, as the database would
// raise it, shown by the error dialog.

#include "DialogCommand.h"
#include "Workbench.h"

#include <erpdb/OracleError.h>
#include <errors/U_Erro.h>
#include <ui/Form.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>

#include <stdexcept>

namespace zorva::host {

using namespace zorva::errors;

namespace {

// take checks that FILE is writable before any window opens, so a bad path fails as a usage error
// rather than after the dialog is shown.
const zorva::cli::Option copy{{"copy"},
                              "FILE",
                              "presses \"Copiar informações técnicas\" and writes the\n"
                              "clipboard's bytes (UTF-8) to FILE"};

class ErrorCommand : public DialogCommand {
public:
    ErrorCommand()
        : DialogCommand({"error",
                         "error TEXT [--copy FILE]",
                         "Raises TEXT inside a window's event handler as a database failure would (an\n"
                         "\"ORA-nnnnn: ...\" text as an Oracle error) and prints \"MESSAGE: \" with each\n"
                         "line of the error dialog's text.\n",
                         {copy}})
    {}

    // Exactly one positional argument, the failure text, is accepted.
    void take(const zorva::cli::Arguments& arguments) override
    {
        if (arguments.positionals().empty())
            throw zorva::cli::UsageError("error: give the failure's TEXT");
        if (arguments.positionals().size() > 1)
            throw zorva::cli::UsageError("error: unexpected argument " + arguments.positionals()[1]);
        m_text = arguments.positionals().front();
        m_copyFile = arguments.value(copy).value_or(std::string());
        if (!m_copyFile.empty())
            zorva::cli::requireWritableOutput("--copy", m_copyFile);
    }

    int run(Workbench& bench) override
    {
        // Both flags are set from inside the show hook and read only after runInWindowHandler
        // returns.
        bool shown = false;
        QString copyFailure;
        bench.whenShown(QStringLiteral("F_Erro"), [&](zorva::ui::Form& form) {
            shown = true;
            if (m_copyFile.empty())
                return;
            // The cast throws std::bad_cast if the shown F_Erro form is not a TF_Erro. Triggering
            // the action fills the clipboard, whose text/plain bytes are then written unchanged.
            dynamic_cast<TF_Erro&>(form).Copiarinformaestcnicas1->trigger();
            // A write failure is caught here so it does not escape into the dialog's event
            // handling. It is rethrown as a runtime_error once the handler has returned.
            try {
                writeFile(m_copyFile, QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")));
            } catch (const std::exception& failure) {
                copyFailure = QString::fromUtf8(failure.what());
            }
        });
        // raise always throws. The failure therefore happens inside the window's handler, which is
        // where the error dialog is expected to take it.
        bench.runInWindowHandler([this] { raise(); });
        if (!copyFailure.isEmpty())
            throw std::runtime_error(copyFailure.toStdString());
        if (!shown)
            throw std::runtime_error("the error dialog did not appear");
        return 0;
    }

private:
    [[noreturn]] void raise() const
    {
        // "ORA-12345: disk full" becomes OracleError(12345, "disk full"), and DotMatchesEverything
        // lets the message run over several lines. "ORA-123: x" has fewer than five digits, so it
        // becomes a plain runtime_error carrying the whole text.
        static const QRegularExpression oracle(QStringLiteral("^ORA-(\\d{5}): (.*)$"),
                                               QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = oracle.match(QString::fromStdString(m_text));
        if (match.hasMatch())
            throw zorva::erpdb::OracleError(match.captured(1).toInt(), match.captured(2).toStdString());
        throw std::runtime_error(m_text);
    }

    std::string m_text;
    std::string m_copyFile;
};

}  // namespace

std::unique_ptr<DialogCommand> makeErrorCommand()
{
    return std::make_unique<ErrorCommand>();
}

}  // namespace zorva::host
