#include "ui/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zorva::ui {

RadioGroup::RadioGroup(QWidget* parent, const QString& name)
    : QGroupBox(parent), m_buttons(new QButtonGroup(this)), m_layout(new QVBoxLayout(this))
{
    setObjectName(name);
    m_buttons->setExclusive(true);
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && id != m_index) {
            m_index = id;
            updateTabStop();
            emit itemIndexChanged(id);
        }
    });
}

void RadioGroup::addItem(const QString& caption, const QVariant& value)
{
    auto* button = new QRadioButton(caption, this);
    // The items share the group's height evenly, as the designed positions assume.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_layout->addWidget(button);
    m_buttons->addButton(button, static_cast<int>(m_values.size()));
    m_values.append(value.isValid() ? value : QVariant(caption));
    updateTabStop();
}

void RadioGroup::clearItems()
{
    setItemIndex(-1);
    for (QAbstractButton* button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
    m_values.clear();
}

int RadioGroup::count() const
{
    return static_cast<int>(m_values.size());
}

QAbstractButton* RadioGroup::button(int index) const
{
    return m_buttons->button(index);
}

QString RadioGroup::itemCaption(int index) const
{
    const QAbstractButton* item = button(index);
    return item ? item->text() : QString();
}

QVariant RadioGroup::itemValue(int index) const
{
    return index >= 0 && index < count() ? m_values.at(index) : QVariant();
}

int RadioGroup::itemIndex() const
{
    return m_index;
}

void RadioGroup::setItemIndex(int index)
{
    if (index == m_index || index < -1 || index >= count())
        return;
    if (index == -1) {
        // An exclusive group never unchecks its last button by itself.
        m_buttons->setExclusive(false);
        if (QAbstractButton* checked = m_buttons->checkedButton())
            checked->setChecked(false);
        m_buttons->setExclusive(true);
        m_index = -1;
        updateTabStop();
        emit itemIndexChanged(-1);
        return;
    }
    button(index)->setChecked(true);  // idToggled updates m_index and signals
}

QVariant RadioGroup::value() const
{
    return itemValue(m_index);
}

void RadioGroup::setValue(const QVariant& value)
{
    for (int i = 0; i < count(); ++i)
        if (m_values.at(i).toString() == value.toString()) {
            setItemIndex(i);
            return;
        }
    setItemIndex(-1);
}

void RadioGroup::updateTabStop()
{
    // Tab enters the group once, on the selected item (the first when none is); the arrow
    // keys move between the items.
    const int stop = m_index >= 0 ? m_index : 0;
    for (int i = 0; i < count(); ++i)
        button(i)->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroup::setBorderless(bool borderless)
{
    m_borderless = borderless;
    setFlat(borderless);
    // A borderless group keeps the room of its caption line above the items.
    m_layout->setContentsMargins(borderless ? 2 : 9, borderless ? 15 : 9, 2, borderless ? 0 : 9);
    m_layout->setSpacing(0);
}

void RadioGroup::paintEvent(QPaintEvent* event)
{
    // Borderless: no frame at all (a flat group box still draws a line in most styles).
    if (!m_borderless)
        QGroupBox::paintEvent(event);
}

}  // namespace zorva::ui
