#include "RowColourDelegate.h"

#include "lookup/SearchFilter.h"

namespace zorva::lookup {

RowColourDelegate::RowColourDelegate(std::function<std::optional<QString>(int row)> statusText, QObject* parent)
    : QStyledItemDelegate(parent), m_statusText(std::move(statusText))
{}

void RowColourDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const std::optional<QString> status = m_statusText(index.row());
    const bool highlighted = option->state.testFlag(QStyle::State_Selected);
    const CellColours colours = cellColours(highlighted, status.has_value(), status.value_or(QString()));
    // The style paints a selected cell in the highlight colours, any other in these.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::HighlightedText})
        option->palette.setColor(role, colours.font);
    if (colours.background.isValid()) {
        option->palette.setColor(QPalette::Highlight, colours.background);
        option->backgroundBrush = colours.background;
    }
}

}  // namespace zorva::lookup
