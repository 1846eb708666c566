#pragma once

#include <QString>

#include <stdexcept>

namespace zorva::db {

// A failure of the data access layer itself (an unknown field, a parameter without a
// value, a closed dataset...). Failures of the database pass through unchanged as
// erpdb::OracleError, so that their ORA text reaches the error dialog.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    // The message as the user reads it (Portuguese).
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace zorva::db
