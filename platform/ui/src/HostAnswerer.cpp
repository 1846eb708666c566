#include "HostAnswerer.h"

#include "ui/DialogScript.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariant>

#include <memory>

namespace zorva::ui {
namespace {

QObject* publishedAnswerer()
{
    if (!QCoreApplication::instance())
        return nullptr;
    return QCoreApplication::instance()->property("zorvaDialogAnswerer").value<QObject*>();
}

}  // namespace

DialogScript* hostDialogScript()
{
    static QPointer<QObject> answeredBy;
    static std::unique_ptr<DialogScript> script;
    QObject* answerer = publishedAnswerer();
    if (!answerer)
        return nullptr;
    if (script && answeredBy == answerer)
        return script.get();

    // Constructing a script installs it: from now on it is the current one.
    script.reset();
    script = std::make_unique<DialogScript>();
    answeredBy = answerer;
    script->answerEveryMessage([](const ScriptRecord& shown) {
        int result = mrOK;
        QMetaObject::invokeMethod(answeredBy.data(), "answerMessage", Q_RETURN_ARG(int, result),
                                  Q_ARG(QString, shown.caption), Q_ARG(QString, shown.text),
                                  Q_ARG(int, static_cast<int>(shown.icon)));
        return result;
    });
    script->answerEveryForm(QStringLiteral("*"), [](Form& form) {
        int result = mrCancel;
        QMetaObject::invokeMethod(answeredBy.data(), "answerForm", Q_RETURN_ARG(int, result), Q_ARG(QObject*, &form));
        return result;
    });
    script->answerEveryPrint([](const QString& caption) {
        QString file;
        QMetaObject::invokeMethod(answeredBy.data(), "answerPrint", Q_RETURN_ARG(QString, file),
                                  Q_ARG(QString, caption));
        return file;
    });
    return script.get();
}

}  // namespace zorva::ui
