#pragma once

#include <QString>
#include <QStringList>

class QObject;

namespace zorva::host {

// What the module's windows show, read through Qt alone (a host that loads the module
// cannot reach the module's own toolkit). The windows' controls are found by their design
// names.

// The text of a multi-line text control (the error dialog's Memo1); empty when the window
// has no such control.
QString memoText(const QObject* window, const QString& name);

// The rows of a grid as shown: one entry per row, its cells tab-separated, in the
// columns' display order, hidden columns left out. Empty when there is no such grid.
QStringList gridRows(const QObject* window, const QString& name);

// The text of a label, such as a grid's footer ("Total:3"); empty when there is none.
QString labelText(const QObject* window, const QString& name);

}  // namespace zorva::host
