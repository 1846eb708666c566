#include "Workbench.h"

#include <core/SafeOutputFile.h>
#include <errors/U_Erro.h>
#include <ui/Application.h>
#include <ui/DialogScript.h>
#include <ui/Form.h>

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>

#include <stdexcept>

#include <sys/stat.h>

namespace zorva::host {

using namespace zorva::errors;

using zorva::ui::DialogScript;
using zorva::ui::Form;

Workbench::Workbench(bool batch, std::ostream& out) : m_out(out)
{
    if (batch) {
        m_script = std::make_unique<DialogScript>();
        m_script->answerAllMessages(zorva::ui::mrOK);
        answerInBatch(QStringLiteral("F_Erro"), [](Form&) { return zorva::ui::mrOK; });
    }
    whenShown(QStringLiteral("F_Erro"),
              [this](Form& form) { print("MESSAGE", dynamic_cast<TF_Erro&>(form).Memo1->toPlainText()); });
    qApp->installEventFilter(this);
}

Workbench::~Workbench()
{
    qApp->removeEventFilter(this);
}

void Workbench::print(const char* key, const QString& text)
{
    for (const QString& line : text.split(QLatin1Char('\n')))
        m_out << key << ": " << line.toStdString() << "\n";
    m_out.flush();
}

void Workbench::runInWindowHandler(const std::function<void()>& work)
{
    // A window of its own, so that the failure arises in a window's handler as it would
    // in the module's.
    Form window(zorva::ui::Application::instance().Handle(), QStringLiteral("F_Bancada"));
    window.setCaption(QStringLiteral("zorva-dialogs"));
    zorva::ui::Application::instance().Dispatch(&window, work);
}

void Workbench::whenShown(const QString& name, std::function<void(Form&)> shown)
{
    m_shown.emplace_back(name, std::move(shown));
}

void Workbench::answerInBatch(const QString& name, std::function<int(Form&)> answer)
{
    if (m_script)
        m_script->answerEveryForm(name, std::move(answer));
}

void Workbench::answerMessagesInBatch(std::function<int(const zorva::ui::ScriptRecord&)> answer)
{
    if (!m_script)
        return;
    m_script->answerEveryMessage(std::move(answer));
    m_messagesAnswered = true;
}

void Workbench::printInBatchTo(const QString& pdfFile)
{
    if (m_script)
        m_script->answerPrint(pdfFile);
}

void Workbench::printMessages()
{
    answerMessagesInBatch([this](const zorva::ui::ScriptRecord& shown) {
        print("MESSAGE", shown.text);
        return zorva::ui::mrOK;
    });
}

QStringList Workbench::unexpectedMessages() const
{
    QStringList texts;
    if (m_script && !m_messagesAnswered)
        for (const zorva::ui::ScriptRecord& shown : m_script->messages())
            texts << (shown.caption.isEmpty() ? shown.text : shown.caption + ": " + shown.text);
    if (m_script)
        texts << m_script->failures();
    return texts;
}

bool Workbench::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* form = qobject_cast<Form*>(watched);
        if (form && form->isWindow())
            for (const auto& [name, shown] : m_shown)
                if (name == form->objectName())
                    shown(*form);
    }
    return QObject::eventFilter(watched, event);
}

void writeFile(const std::string& path, const QByteArray& bytes)
{
    try {
        zorva::core::SafeOutputFile file(path);
        file.write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        file.commit();
    } catch (const zorva::core::OutputFileError& failure) {
        throw std::runtime_error("cannot write " + std::string(failure.what()));
    }
}

FileIdentity fileIdentity(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino};
}

}  // namespace zorva::host
