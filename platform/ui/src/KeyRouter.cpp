#include "KeyRouter.h"

#include "ui/Form.h"
#include "ui/PopupMenu.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace zorva::ui {
namespace {

Form* formOf(QWidget* widget)
{
    return widget ? dynamic_cast<Form*>(widget->window()) : nullptr;
}

}  // namespace

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Claim keys that a context menu will handle, so that no Qt shortcut takes them
        // first; the KeyPress that follows then reaches routeKey().
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (widget && s_bypass == 0 && !QApplication::activePopupWidget() && PopupMenu::findShortcut(widget, key)) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || s_bypass > 0)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (isPropagation(key, widget))
            return false;
        return routeKey(widget, key);
    }
    case QEvent::FocusIn:
        if (auto* widget = qobject_cast<QWidget*>(watched))
            if (Form* form = formOf(widget))
                form->focusMovedTo(widget);
        return false;
    case QEvent::FocusOut: {
        // Focus moving to another control is handled by its FocusIn. Here only the case
        // where no control keeps the focus (ActiveControl cleared) matters; a window
        // losing activation or a menu popping up is not leaving the control.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || QApplication::focusWidget())
            return false;
        if (auto* widget = qobject_cast<QWidget*>(watched))
            if (Form* form = formOf(widget))
                form->focusMovedTo(nullptr);
        return false;
    }
    default:
        return false;
    }
}

bool KeyRouter::isPropagation(const QKeyEvent* event, QWidget* receiver)
{
    const bool same = event == m_lastEvent && m_lastReceiver && event->key() == m_lastKey &&
                      event->modifiers() == m_lastModifiers && receiver != m_lastReceiver &&
                      receiver->isAncestorOf(m_lastReceiver);
    if (!same) {
        m_lastEvent = event;
        m_lastReceiver = receiver;
        m_lastKey = event->key();
        m_lastModifiers = event->modifiers();
    }
    return same;
}

bool KeyRouter::routeKey(QWidget* receiver, QKeyEvent* event)
{
    if (!QApplication::activePopupWidget())
        if (QAction* item = PopupMenu::findShortcut(receiver, event)) {
            item->trigger();
            return true;
        }
    Form* form = formOf(receiver);
    return form && form->routeKey(receiver, event);
}

}  // namespace zorva::ui
