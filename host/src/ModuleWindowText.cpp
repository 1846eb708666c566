/*
 * Reads what a window shows by finding child widgets by object name with findChild, which searches
 * all descendants, and returning their text; each reader returns empty text or an empty list when
 * the control is missing.
 */
#include "ModuleWindowText.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

namespace zorva::host {

QString memoText(const QObject* window, const QString& name)
{
    const auto* memo = window->findChild<const QPlainTextEdit*>(name);
    return memo ? memo->toPlainText() : QString();
}

QStringList gridRows(const QObject* window, const QString& name)
{
    const auto* grid = window->findChild<const QTableView*>(name);
    if (!grid || !grid->model())
        return {};
    QAbstractItemModel* model = grid->model();
    // A lazy model shows its rows as they are fetched; the window's rows are all of them.
    while (model->canFetchMore({}))
        model->fetchMore({});
    const QHeaderView* header = grid->horizontalHeader();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        // Walking visual positions and mapping each through logicalIndex keeps the on-screen order
        // after columns are moved: if logical column 2 was dragged to the front, visual 0 gives 2
        // and that cell comes first in the row.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (!grid->isColumnHidden(column))
                cells << model->index(row, column).data(Qt::DisplayRole).toString();
        }
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows;
}

QString labelText(const QObject* window, const QString& name)
{
    const auto* label = window->findChild<const QLabel*>(name);
    return label ? label->text() : QString();
}

}  // namespace zorva::host
