#pragma once

#include <QApplication>

namespace zorva::ui {

// Shows the hourglass over the whole application while it lives; the previous cursor
// comes back when it goes out of scope, also when the work raised.
class HourglassCursor {
public:
    HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassCursor() { QApplication::restoreOverrideCursor(); }
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace zorva::ui
