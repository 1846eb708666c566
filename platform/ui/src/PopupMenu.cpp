#include "ui/PopupMenu.h"

#include "LiveList.h"

#include <QKeyEvent>
#include <QList>

namespace zorva::ui {
namespace {

constinit LiveList<PopupMenu> allMenus;

QKeySequence sequenceOf(const QKeyEvent* event)
{
    int key = event->key();
    if (key == Qt::Key_Enter)  // the keypad's Enter counts as Return
        key = Qt::Key_Return;
    if (key == 0 || key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
        key == Qt::Key_Meta)
        return {};
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

}  // namespace

PopupMenu::PopupMenu(QWidget* owner, const QString& name) : QMenu(owner)
{
    setObjectName(name);
    allMenus.add(this);
}

PopupMenu::~PopupMenu()
{
    allMenus.remove(this);
}

QAction* PopupMenu::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    auto* item = new QAction(caption, this);
    item->setObjectName(name);
    // Shown in the menu; while the menu is closed the shortcut is ours (findShortcut), so
    // that Qt's shortcut map never sees two claims for one key.
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WidgetShortcut);
    addAction(item);
    return item;
}

QAction* PopupMenu::addSeparatorItem(const QString& name)
{
    QAction* separator = addSeparator();
    separator->setObjectName(name);
    return separator;
}

void PopupMenu::attachTo(QWidget* control)
{
    if (m_control)
        disconnect(m_control, &QWidget::customContextMenuRequested, this, nullptr);
    m_control = control;
    if (!control)
        return;
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup(m_control->mapToGlobal(pos)); });
}

QAction* PopupMenu::matchingItem(const QKeySequence& pressed) const
{
    for (QAction* item : actions())
        if (item->isEnabled() && !item->isSeparator() && !item->shortcut().isEmpty() && item->shortcut() == pressed)
            return item;
    return nullptr;
}

QAction* PopupMenu::findShortcut(QWidget* focus, const QKeyEvent* event)
{
    const QKeySequence pressed = sequenceOf(event);
    if (pressed.isEmpty())
        return nullptr;
    for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        for (PopupMenu* menu : allMenus.objects())
            if (menu->m_control == widget)
                if (QAction* item = menu->matchingItem(pressed))
                    return item;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

}  // namespace zorva::ui
