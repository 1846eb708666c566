#pragma once

#include <QGroupBox>
#include <QVariant>

class QAbstractButton;
class QButtonGroup;
class QVBoxLayout;

namespace zorva::ui {

// A group of radio buttons, one per item, each item with a value. At most one item is
// selected; itemIndex() is -1 when none is. The group is one tab stop: Tab lands on the
// selected item and the arrow keys move between items. Its buttons follow the group box in
// the focus chain, so a control after the group is ordered after its last button.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY itemIndexChanged)
public:
    RadioGroup(QWidget* parent, const QString& name);

    // Adds an item. An item without a value reports its caption as its value.
    void addItem(const QString& caption, const QVariant& value = {});
    void clearItems();
    int count() const;
    QString itemCaption(int index) const;
    QVariant itemValue(int index) const;
    QAbstractButton* button(int index) const;

    int itemIndex() const;
    // -1 clears the selection; other indexes outside the items are ignored.
    void setItemIndex(int index);
    // The value of the selected item; an invalid QVariant when none is selected.
    QVariant value() const;
    // Selects the first item with this value (compared as text); none when no item has it.
    void setValue(const QVariant& value);

    // Without a frame and title, as a plain column of radio buttons.
    void setBorderless(bool borderless);

signals:
    void itemIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTabStop();

    QButtonGroup* m_buttons;
    QVBoxLayout* m_layout;
    QList<QVariant> m_values;
    int m_index = -1;
    bool m_borderless = false;
};

}  // namespace zorva::ui
