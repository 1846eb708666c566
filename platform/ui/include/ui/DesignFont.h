#pragma once

#include <QFont>

namespace zorva::ui {

// The font the windows were laid out for: "MS Sans Serif" where it is installed, else a
// sans serif of Arial's metrics (Liberation Sans), so that captions fit the designed
// positions instead of falling back to a wider default face.
QFont designFont(int pointSize = 8, bool bold = false);

}  // namespace zorva::ui
