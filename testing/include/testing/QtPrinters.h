#pragma once

#include <QString>

#include <ostream>

// Readable Qt strings in failure messages (found by GoogleTest through the argument's namespace
// or the global one).
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
