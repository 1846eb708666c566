/*
 * Answers message boxes, forms, print dialogs and file dialogs from a script instead of a user,
 * and logs each one shown as a ScriptRecord. Building a script makes it current and destroying it
 * restores the one before, so scripts must end in the reverse order they began. Queued answers are
 * used first in first out, and fallback answers cover the rest. Each run method appends its record
 * before choosing an answer. With no answer available, fail() keeps the message, logs a warning
 * and throws UnscriptedDialog, leaving the record unanswered.
 */
#include "ui/DialogScript.h"

#include "HostAnswerer.h"

#include "ui/Events.h"
#include "ui/Form.h"

#include <QLoggingCategory>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

Q_LOGGING_CATEGORY(lcScript, "zorva.ui.script")

namespace zorva::ui {
namespace {

// The innermost live script; older ones are reached through each script's m_previous.
DialogScript* g_current = nullptr;

QString demangled(const std::type_info& type)
{
    int status = 0;
    // The demangled buffer is malloc'd, so unique_ptr frees it with std::free; on failure the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? QString::fromLatin1(name.get()) : QString::fromLatin1(type.name());
}

QString withoutNamespaces(const QString& name)
{
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    // "a::b::Form" gives "Form"; a name without "::" is returned as is.
    return colon < 0 ? name : name.mid(colon + 2);
}

bool isButtonResult(Buttons buttons, int result)
{
    // Tries each single-bit Button flag up to Button::Help; the result is valid only if a button
    // in the set maps to it.
    for (unsigned bit = 1; bit <= static_cast<unsigned>(Button::Help); bit <<= 1) {
        const auto button = static_cast<Button>(bit);
        if (buttons.testFlag(button) && resultOf(button) == result)
            return true;
    }
    return false;
}

}  // namespace

DialogScript::DialogScript() : m_previous(g_current)
{
    g_current = this;
}

DialogScript::~DialogScript()
{
    g_current = m_previous;
}

DialogScript* DialogScript::current()
{
    return g_current ? g_current : hostDialogScript();
}

DialogScript& DialogScript::answerMessage(int result)
{
    m_messageAnswers.push_back([result](const ScriptRecord&) { return result; });
    return *this;
}

DialogScript& DialogScript::answerMessage(MessageAnswer answer)
{
    m_messageAnswers.push_back(std::move(answer));
    return *this;
}

DialogScript& DialogScript::answerAllMessages(int result)
{
    // The fallback is used only once the queue is empty, replaces any earlier fallback, and is
    // never used up.
    m_defaultMessageAnswer = [result](const ScriptRecord&) { return result; };
    return *this;
}

DialogScript& DialogScript::answerEveryMessage(MessageAnswer answer)
{
    m_defaultMessageAnswer = std::move(answer);
    return *this;
}

DialogScript& DialogScript::answerForm(const QString& nameOrClass, FormAnswer answer)
{
    // The fields are match, answer, once and modeless: this rule is removed after its first match.
    m_formRules.push_back({nameOrClass, std::move(answer), true, false});
    return *this;
}

DialogScript& DialogScript::answerEveryForm(const QString& nameOrClass, FormAnswer answer)
{
    // Repeating rule for modal forms; it stays after matching.
    m_formRules.push_back({nameOrClass, std::move(answer), false, false});
    return *this;
}

DialogScript& DialogScript::onModelessForm(const QString& nameOrClass, FormAnswer answer)
{
    // Applies only to forms shown modelessly through Show.
    m_formRules.push_back({nameOrClass, std::move(answer), false, true});
    return *this;
}

DialogScript& DialogScript::answerPrint(const QString& outputFile)
{
    m_printAnswers.push_back({true, outputFile});
    return *this;
}

DialogScript& DialogScript::answerEveryPrint(std::function<QString(const QString&)> answer)
{
    m_defaultPrintAnswer = std::move(answer);
    return *this;
}

DialogScript& DialogScript::cancelPrint()
{
    // A refused print answer with no output file.
    m_printAnswers.push_back({false, {}});
    return *this;
}

DialogScript& DialogScript::answerSaveFile(const QString& path)
{
    // An empty path is logged as a cancel by runFile.
    m_saveAnswers.push_back(path);
    return *this;
}

DialogScript& DialogScript::answerOpenFile(const QString& path)
{
    m_openAnswers.push_back(path);
    return *this;
}

QList<ScriptRecord> DialogScript::messages() const
{
    QList<ScriptRecord> shown;
    for (const ScriptRecord& record : m_log)
        if (record.kind == ScriptRecord::Kind::Message)
            shown.append(record);
    return shown;
}

int DialogScript::unusedAnswers() const
{
    // Counts queued answers and once-only form rules that were never used; fallbacks and repeating
    // rules never count.
    int unused =
        static_cast<int>(m_messageAnswers.size() + m_printAnswers.size() + m_saveAnswers.size() + m_openAnswers.size());
    for (const FormRule& rule : m_formRules)
        unused += rule.once ? 1 : 0;
    return unused;
}

void DialogScript::fail(const QString& message)
{
    m_failures.append(message);
    qCWarning(lcScript).noquote() << message;
    throw UnscriptedDialog(message.toStdString());
}

int DialogScript::runMessage(ScriptRecord record)
{
    m_log.append(record);
    // The index is kept instead of a reference because the answer may show further dialogs, which
    // append to m_log and may reallocate it.
    const qsizetype index = m_log.size() - 1;
    MessageAnswer answer;
    if (!m_messageAnswers.empty()) {
        answer = std::move(m_messageAnswers.front());
        m_messageAnswers.pop_front();
    } else if (m_defaultMessageAnswer) {
        answer = m_defaultMessageAnswer;
    } else {
        fail(QStringLiteral("unscripted message box \"%1\": %2").arg(record.caption, record.text));
    }
    const int result = answer(record);
    // An answer that is not a button of this box also fails, leaving the record unanswered.
    if (!isButtonResult(record.buttons, result))
        fail(QStringLiteral("scripted answer %1 is not a button of message box \"%2\": %3")
                 .arg(result)
                 .arg(record.caption, record.text));
    m_log[index].answered = true;
    m_log[index].result = result;
    return result;
}

bool DialogScript::matches(const Form& form, const QString& match)
{
    // A rule matches on "*", the object name, the Qt class name, the full demangled C++ type, or
    // that type without namespaces.
    if (match == QLatin1String("*") || form.objectName() == match ||
        QString::fromLatin1(form.metaObject()->className()) == match)
        return true;
    const QString type = demangled(typeid(form));
    return type == match || withoutNamespaces(type) == match;
}

int DialogScript::runForm(Form& form, bool modal)
{
    ScriptRecord record;
    record.kind = ScriptRecord::Kind::Form;
    record.caption = form.caption();
    record.name = form.objectName();
    record.className = withoutNamespaces(demangled(typeid(form)));
    record.modal = modal;
    m_log.append(record);
    const qsizetype index = m_log.size() - 1;

    auto rule = m_formRules.end();
    // Two passes: any once-only rule is tried before any repeating one, whatever order they were
    // added in; within a pass the earliest rule wins. The rule's modeless flag must agree with how
    // the form is shown.
    for (bool once : {true, false}) {
        rule = std::find_if(m_formRules.begin(), m_formRules.end(), [&](const FormRule& candidate) {
            return candidate.once == once && candidate.modeless == !modal && matches(form, candidate.match);
        });
        if (rule != m_formRules.end())
            break;
    }
    if (rule == m_formRules.end()) {
        // An unmatched modeless form is just logged with mrNone; only an unmatched modal one
        // fails.
        if (!modal)
            return mrNone;
        fail(QStringLiteral("unscripted window \"%1\" (%2, \"%3\") shown modally")
                 .arg(record.name, record.className, record.caption));
    }
    // Taken out before it runs: the answer may show further windows.
    const FormAnswer answer = rule->answer;
    if (rule->once)
        m_formRules.erase(rule);
    const int answered = answer(form);
    // The form's own modal result wins, then a non-none value returned by the answer, else
    // mrCancel. For example, an answer that sets nothing and returns mrNone gives mrCancel.
    int result = form.modalResult();
    if (result == mrNone)
        result = answered != mrNone ? answered : mrCancel;
    // Modeless forms always report mrNone, whatever the answer did.
    if (!modal)
        result = mrNone;
    m_log[index].answered = true;
    m_log[index].result = result;
    return result;
}

bool DialogScript::runPrint(const QString& caption, QString& outputFile)
{
    ScriptRecord record;
    record.kind = ScriptRecord::Kind::Print;
    record.caption = caption;
    m_log.append(record);
    const qsizetype index = m_log.size() - 1;
    PrintAnswer answer;
    // The queue comes first; the fallback is asked with the caption, and an empty path from it
    // means cancel.
    if (!m_printAnswers.empty()) {
        answer = m_printAnswers.front();
        m_printAnswers.pop_front();
    } else if (m_defaultPrintAnswer) {
        answer.outputFile = m_defaultPrintAnswer(caption);
        answer.accept = !answer.outputFile.isEmpty();
    } else {
        fail(QStringLiteral("unscripted print dialog \"%1\"").arg(caption));
    }
    // The output is set even on refusal, which leaves it empty after cancelPrint.
    outputFile = answer.outputFile;
    m_log[index].answered = true;
    m_log[index].result = answer.accept ? mrOK : mrCancel;
    m_log[index].path = answer.outputFile;
    return answer.accept;
}

QString DialogScript::runFile(ScriptRecord::Kind kind, const QString& caption)
{
    ScriptRecord record;
    record.kind = kind;
    record.caption = caption;
    m_log.append(record);
    const qsizetype index = m_log.size() - 1;
    // SaveFile uses the save queue; every other kind uses the open queue.
    std::deque<QString>& answers = kind == ScriptRecord::Kind::SaveFile ? m_saveAnswers : m_openAnswers;
    if (answers.empty())
        fail(QStringLiteral("unscripted %1 dialog \"%2\"")
                 .arg(kind == ScriptRecord::Kind::SaveFile ? QStringLiteral("save") : QStringLiteral("open"), caption));
    const QString path = answers.front();
    answers.pop_front();
    m_log[index].answered = true;
    // An empty queued path counts as cancel and is returned as it is.
    m_log[index].result = path.isEmpty() ? mrCancel : mrOK;
    m_log[index].path = path;
    return path;
}

}  // namespace zorva::ui
