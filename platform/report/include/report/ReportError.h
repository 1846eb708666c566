#pragma once

#include <QString>

#include <stdexcept>

namespace zorva::report {

// A report that cannot be generated as laid out (an unknown column, no room on the page...).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    // The message as the user reads it (Portuguese).
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace zorva::report
