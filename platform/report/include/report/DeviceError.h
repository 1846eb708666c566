#pragma once

#include <QString>

#include <stdexcept>

namespace zorva::report {

// A device could not do its job (a file that cannot be written or read, no printer, a bad
// page range). The message is meant for the user and is in Portuguese.
class DeviceError : public std::runtime_error {
public:
    explicit DeviceError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace zorva::report
