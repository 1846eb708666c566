#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace zorva::lookup {

// Paints a data cell of the multi-select grid in its row's colours (cellColours): the
// background first, then the content with the font colour. `statusText` gives the status
// value of a row as text, or nothing when the status filter is not shown.
class RowColourDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    RowColourDelegate(std::function<std::optional<QString>(int row)> statusText, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::function<std::optional<QString>(int row)> m_statusText;
};

}  // namespace zorva::lookup
