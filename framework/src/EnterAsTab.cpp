#include "framework/EnterAsTab.h"

#include <ui/DataGrid.h>
#include <ui/Form.h>

#include <QPlainTextEdit>
#include <QTextEdit>

namespace zorva::framework {

void EnterAsTab(ui::Form& window, QChar& key)
{
    if (key != QLatin1Char('\r'))
        return;
    QWidget* focused = window.activeControl();
    // A grid's cell editor counts as the grid.
    for (QWidget* widget = focused; widget && widget != &window; widget = widget->parentWidget()) {
        if (auto* grid = qobject_cast<ui::DataGrid*>(widget)) {
            const int columns = grid->model() ? grid->model()->columnCount() : 0;
            if (columns > 0) {
                const int selected = grid->selectedColumn();
                grid->setSelectedColumn(selected < columns - 1 ? selected + 1 : 0);
            }
            return;
        }
    }
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused))
        return;
    key = QChar();
    window.SelectNext();
}

}  // namespace zorva::framework
