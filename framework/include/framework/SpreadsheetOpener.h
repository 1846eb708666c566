#pragma once

#include <QString>

namespace zorva::framework {

// Opening a written spreadsheet for the user, in a program that keeps running on its own.
// Programs are found on PATH and started with an argument list, never through a shell, and
// given the file's absolute path: a name with blanks, quotes, ";" or "$(...)" reaches the
// program as one argument and cannot pass for an option.

// The desktop's handler for .xlsx files, when `xdg-mime` names one, through `xdg-open`.
// False when there is none or it cannot be started.
bool openWithDesktopHandler(const QString& file);
// The office suite's spreadsheet (`soffice --calc FILE`). False when it is not installed
// or cannot be started.
bool openWithOfficeSuite(const QString& file);

}  // namespace zorva::framework
