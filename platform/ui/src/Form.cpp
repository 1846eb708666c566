#include "ui/Form.h"

#include "LiveList.h"

#include "ui/Application.h"
#include "ui/DialogScript.h"

#include "i18n/Components.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

#include <stdexcept>

namespace zorva::ui {
namespace {

constinit LiveList<Form> liveForms;

// Makes sure the Qt application exists before the QDialog base is constructed.
QWidget* withApplication(QWidget* owner)
{
    Application::instance();
    return owner;
}

}  // namespace

Form::Form(QWidget* owner, const QString& name) : QDialog(withApplication(owner))
{
    setObjectName(name);
    applyBorderStyle();
    liveForms.add(this);
}

void Form::destroyAll()
{
    QList<QPointer<Form>> forms;
    for (Form* form : liveForms.objects())
        forms.append(form);
    // Every window hears of its end before any is deleted: deleting a form deletes the
    // forms it owns, and the pointers guard against that.
    for (const QPointer<Form>& form : forms)
        if (form)
            form->fireOnce(form->m_destroyFired, Event::OnDestroy);
    for (const QPointer<Form>& form : forms)
        delete form.data();
}

Form::~Form()
{
    liveForms.remove(this);
    // Children are destroyed after this destructor and may still signal (text changes,
    // destroyed): nothing of this form may run for them then.
    for (const auto& [key, binding] : m_bindings)
        disconnect(binding.connection);
    for (const QMetaObject::Connection& watch : m_watches)
        disconnect(watch);
}

void Form::setClientSize(int width, int height)
{
    if (m_borderStyle == BorderStyle::Sizeable)
        resize(width, height);
    else
        setFixedSize(width, height);
}

void Form::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    if (!isVisible())
        applyBorderStyle();
}

void Form::setBorderIcons(BorderIcons icons)
{
    m_borderIcons = icons;
    if (!isVisible())
        applyBorderStyle();
}

Form::BorderIcons Form::borderIcons() const
{
    if (m_borderIcons)
        return *m_borderIcons;
    return m_borderStyle == BorderStyle::Sizeable ? BorderIcons(biSystemMenu | biMinimize | biMaximize)
                                                  : BorderIcons(biSystemMenu);
}

void Form::applyBorderStyle()
{
    Qt::WindowFlags flags = Qt::Dialog;
    if (m_borderStyle == BorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        const BorderIcons icons = borderIcons();
        if (icons & biSystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (icons & biMinimize)
            flags |= Qt::WindowMinimizeButtonHint;
        if (icons & biMaximize)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (m_borderStyle == BorderStyle::Sizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    setWindowFlags(flags);
    setSizeGripEnabled(m_borderStyle == BorderStyle::Sizeable);
}

QObject* Form::FindComponent(const QString& name) const
{
    return i18n::findComponent(this, name);
}

void Form::ensureCreated()
{
    fireOnce(m_created, Event::OnCreate);
}

void Form::fireOnce(bool& fired, Event event)
{
    if (fired)
        return;
    fired = true;
    fire(this, event);
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    ensureCreated();
    if (m_borderStyle != BorderStyle::Sizeable)
        setFixedSize(size());
    if (m_position == Position::ScreenCenter && !m_positioned) {
        m_positioned = true;
        if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    fire(this, Event::OnShow);
}

int Form::ShowModal()
{
    if (m_inModal || isVisible())
        throw std::logic_error("Cannot make a visible window modal");
    ensureCreated();
    m_modalResult = mrNone;
    m_inModal = true;
    try {
        if (DialogScript::current())
            runScripted();
        else
            runModalLoop();
    } catch (...) {
        m_inModal = false;
        hideWithoutClosing();
        setWindowModality(Qt::NonModal);
        throw;
    }
    m_inModal = false;
    // A later Show() is modeless again.
    setWindowModality(Qt::NonModal);
    const int result = m_modalResult;
    if (m_releasePending)
        deleteLater();
    return result;
}

void Form::runModalLoop()
{
    // Our own loop rather than QDialog::exec(): a window that closes itself while it is
    // being shown (OnShow setting ModalResult) must not leave a loop running for a hidden
    // window.
    setWindowModality(Qt::ApplicationModal);
    show();
    if (isVisible() && m_modalResult == mrNone) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_loop = nullptr;
    }
    // Hidden by something else than a modal result: counts as cancelled.
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;
}

void Form::runScripted()
{
    DialogScript& script = *DialogScript::current();
    setWindowModality(Qt::ApplicationModal);
    show();
    if (!isVisible()) {
        // Closed itself while being shown: nothing to answer.
        if (m_modalResult == mrNone)
            m_modalResult = mrCancel;
        return;
    }
    activateWindow();
    // Lets the window become active and give the focus to its first control, as a modal
    // loop would.
    QCoreApplication::processEvents();
    const int answered = script.runForm(*this, true);
    if (m_modalResult == mrNone && isVisible())
        setModalResult(answered);
    // Whatever the window's OnClose said, the script is done with it.
    if (m_modalResult == mrNone)
        m_modalResult = answered;
    if (isVisible())
        hideWithoutClosing();
}

void Form::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (m_loop && !event->spontaneous())
        m_loop->exit();
}

void Form::Show()
{
    ensureCreated();
    show();
    // The offscreen platform (tests, batch runs) cannot raise windows and says so.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise();
    activateWindow();
    if (DialogScript* script = DialogScript::current())
        script->runForm(*this, false);
}

void Form::setModalResult(int result)
{
    m_modalResult = result;
    if (m_inModal && result != mrNone && !m_closing)
        closeModal();
}

void Form::closeModal()
{
    CloseAction action = CloseAction::Hide;
    if (!fireClose(action) || action == CloseAction::None) {
        // Refused, or OnClose failed (reported): the window stays open.
        m_modalResult = mrNone;
        return;
    }
    if (action == CloseAction::Free)
        m_releasePending = true;
    hideWithoutClosing();  // ends the modal loop
}

void Form::hideWithoutClosing()
{
    m_closing = true;
    hide();
    m_closing = false;
}

void Form::Close()
{
    if (m_inModal) {
        setModalResult(mrCancel);
        return;
    }
    CloseAction action = CloseAction::Hide;
    if (!fireClose(action))
        return;
    switch (action) {
    case CloseAction::None:
        break;
    case CloseAction::Hide:
        hide();
        break;
    case CloseAction::Minimize:
        showMinimized();
        break;
    case CloseAction::Free:
        hide();
        Release();
        break;
    }
}

void Form::closeEvent(QCloseEvent* event)
{
    // The title bar's close button and QWidget::close() go through Close(), which hides
    // the window itself when OnClose allows it.
    event->ignore();
    if (!m_closing)
        Close();
}

void Form::Release()
{
    if (m_inModal)
        m_releasePending = true;
    else
        deleteLater();
}

void Form::Free()
{
    fireOnce(m_destroyFired, Event::OnDestroy);
    delete this;
}

bool Form::event(QEvent* event)
{
    // A released window is deleted from here (deleteLater), still whole.
    if (event->type() == QEvent::DeferredDelete)
        fireOnce(m_destroyFired, Event::OnDestroy);
    return QDialog::event(event);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Skips QDialog's own keys (Esc rejects, Enter presses the default button).
    QWidget::keyPressEvent(event);
}

QWidget* Form::activeControl() const
{
    return focusWidget();
}

void Form::setActiveControl(QWidget* control)
{
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // When the window is not active, clearing the focus sends no focus events.
    focusMovedTo(nullptr);
}

void Form::SelectNext(bool forward)
{
    focusNextPrevChild(forward);
}

}  // namespace zorva::ui
