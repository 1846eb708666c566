#include "ui/MessageDlg.h"

#include "ui/Application.h"
#include "ui/DialogScript.h"
#include "ui/Events.h"

#include "i18n/StandardTexts.h"

#include <QApplication>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>

#include <array>

namespace zorva::ui {
namespace {

using i18n::StandardText;

struct ButtonInfo {
    Button button;
    StandardText text;
    QMessageBox::ButtonRole role;
};

// In the order the buttons appear.
constexpr std::array<ButtonInfo, 11> kButtons{{
    {Button::Yes, StandardText::Yes, QMessageBox::YesRole},
    {Button::No, StandardText::No, QMessageBox::NoRole},
    {Button::OK, StandardText::OK, QMessageBox::AcceptRole},
    {Button::Cancel, StandardText::Cancel, QMessageBox::RejectRole},
    {Button::Abort, StandardText::Abort, QMessageBox::RejectRole},
    {Button::Retry, StandardText::Retry, QMessageBox::AcceptRole},
    {Button::Ignore, StandardText::Ignore, QMessageBox::AcceptRole},
    {Button::All, StandardText::All, QMessageBox::YesRole},
    {Button::NoToAll, StandardText::NoToAll, QMessageBox::NoRole},
    {Button::YesToAll, StandardText::YesToAll, QMessageBox::YesRole},
    {Button::Help, StandardText::Help, QMessageBox::HelpRole},
}};

QMessageBox::Icon iconOf(DialogType type)
{
    switch (type) {
    case DialogType::Warning:
        return QMessageBox::Warning;
    case DialogType::Error:
        return QMessageBox::Critical;
    case DialogType::Information:
        return QMessageBox::Information;
    case DialogType::Confirmation:
        return QMessageBox::Question;
    case DialogType::Custom:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

QString captionOf(DialogType type)
{
    switch (type) {
    case DialogType::Warning:
        return i18n::standardText(StandardText::Warning);
    case DialogType::Error:
        return i18n::standardText(StandardText::Error);
    case DialogType::Information:
        return i18n::standardText(StandardText::Information);
    case DialogType::Confirmation:
        return i18n::standardText(StandardText::Confirm);
    case DialogType::Custom:
        break;
    }
    return Application::instance().title();
}

int escapeResult(Buttons buttons)
{
    if (buttons.testFlag(Button::Cancel))
        return mrCancel;
    if (buttons.testFlag(Button::No))
        return mrNo;
    if (buttons.testFlag(Button::Abort))
        return mrAbort;
    return buttons.testFlag(Button::OK) ? mrOK : mrCancel;
}

}  // namespace

int resultOf(Button button)
{
    switch (button) {
    case Button::Yes:
        return mrYes;
    case Button::No:
        return mrNo;
    case Button::OK:
        return mrOK;
    case Button::Cancel:
        return mrCancel;
    case Button::Abort:
        return mrAbort;
    case Button::Retry:
        return mrRetry;
    case Button::Ignore:
        return mrIgnore;
    case Button::All:
        return mrAll;
    case Button::NoToAll:
        return mrNoToAll;
    case Button::YesToAll:
        return mrYesToAll;
    case Button::Help:
        return mrNone;
    }
    return mrNone;
}

int MessageBox(const QString& text, const QString& caption, DialogType type, Buttons buttons)
{
    if (!buttons)
        buttons = mbOK;
    if (DialogScript* script = DialogScript::current()) {
        ScriptRecord record;
        record.kind = ScriptRecord::Kind::Message;
        record.caption = caption;
        record.text = text;
        record.icon = type;
        record.buttons = buttons;
        return script->runMessage(record);
    }
    Application::instance();
    QMessageBox box(iconOf(type), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QMap<QAbstractButton*, int> results;
    for (const ButtonInfo& info : kButtons) {
        if (!buttons.testFlag(info.button))
            continue;
        QPushButton* button = box.addButton(i18n::standardText(info.text), info.role);
        results.insert(button, resultOf(info.button));
        if (!box.defaultButton())
            box.setDefaultButton(button);
        if (resultOf(info.button) == escapeResult(buttons))
            box.setEscapeButton(button);
    }
    box.exec();
    return results.value(box.clickedButton(), escapeResult(buttons));
}

int MessageDlg(const QString& text, DialogType type, Buttons buttons)
{
    return MessageBox(text, captionOf(type), type, buttons);
}

void ShowMessage(const QString& text)
{
    MessageBox(text, Application::instance().title(), DialogType::Custom, mbOK);
}

}  // namespace zorva::ui
