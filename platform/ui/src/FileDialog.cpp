/*
 * Runs an open or save file dialog. When a DialogScript is current, the path comes from its queue;
 * otherwise the Qt file dialog opens over the active window, starting at the initial directory
 * joined with the current file name. An empty path means cancel and leaves m_fileName unchanged.
 * Any other path is stored with the default extension added when it has no suffix.
 */
#include "ui/FileDialog.h"

#include "ui/Application.h"
#include "ui/DialogScript.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zorva::ui {

FileDialog::FileDialog(Mode mode, QObject* owner, const QString& name) : QObject(owner), m_mode(mode)
{
    setObjectName(name);
}

void FileDialog::setDefaultExt(const QString& extension)
{
    // The extension is stored without its leading dot: ".txt" becomes "txt".
    m_defaultExt = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
}

QString FileDialog::withDefaultExt(const QString& path) const
{
    // With default extension "txt", "report" becomes "report.txt", while "report.csv" is kept as
    // it is.
    if (m_defaultExt.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + m_defaultExt;
}

bool FileDialog::Execute()
{
    QString chosen;
    if (DialogScript* script = DialogScript::current()) {
        chosen = script->runFile(m_mode == Mode::Save ? ScriptRecord::Kind::SaveFile : ScriptRecord::Kind::OpenFile,
                                 m_caption);
    } else {
        // Called for its side effect, which ensures the application object exists before a Qt
        // dialog is built.
        Application::instance();
        const QString start = m_fileName.isEmpty() ? m_initialDir : QDir(m_initialDir).filePath(m_fileName);
        QWidget* parent = QApplication::activeWindow();
        chosen = m_mode == Mode::Save ? QFileDialog::getSaveFileName(parent, m_caption, start, m_filter)
                                      : QFileDialog::getOpenFileName(parent, m_caption, start, m_filter);
    }
    if (chosen.isEmpty())
        return false;
    m_fileName = withDefaultExt(chosen);
    return true;
}

}  // namespace zorva::ui
