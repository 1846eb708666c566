#include "ui/SpeedButton.h"

#include <QEvent>

namespace zorva::ui {

SpeedButton::SpeedButton(QWidget* parent, const QString& name) : QToolButton(parent)
{
    setObjectName(name);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

bool SpeedButton::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !m_showHint) {
        event->ignore();
        return true;
    }
    return QToolButton::event(event);
}

}  // namespace zorva::ui
