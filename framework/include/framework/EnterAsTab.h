#pragma once

#include <QChar>

namespace zorva::ui {
class Form;
}

namespace zorva::framework {

// Enter as the module's windows take it, for a window's OnKeyPress with key preview on:
//  - in a data grid of the toolkit's own kind (ui::DataGrid, its cell editor included) the
//    selected column moves one to the right, from the last back to the first; the key
//    goes on to the grid;
//  - in a memo (QPlainTextEdit, QTextEdit) Enter is left to it (a new line);
//  - anywhere else the key is swallowed and the focus moves to the next control in tab
//    order, so a field never sees the key and no button is pressed.
// Other keys are left alone.
void EnterAsTab(ui::Form& window, QChar& key);

}  // namespace zorva::framework
