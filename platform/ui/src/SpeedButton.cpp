#include "ui/SpeedButton.h"

#include <QEvent>
#include <QIcon>

namespace zorva::ui {

SpeedButton::SpeedButton(QWidget* parent, const QString& name) : QToolButton(parent)
{
    setObjectName(name);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

bool SpeedButton::setThemeGlyph(const QString& iconName, std::optional<Qt::ToolButtonStyle> style)
{
    if (!QIcon::hasThemeIcon(iconName))
        return false;
    setIcon(QIcon::fromTheme(iconName));
    if (style)
        setToolButtonStyle(*style);
    return true;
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
