#pragma once

#include "db/FieldType.h"

#include <QString>
#include <QVariant>

namespace zorva::db {

// One named parameter of a statement. A parameter starts unbound; any setter binds it,
// Clear() included (it binds null). A query refuses to run while a parameter is unbound.
class Param {
public:
    explicit Param(QString name = {}) : m_name(std::move(name)) {}

    const QString& Name() const { return m_name; }  // as first written in the statement
    FieldType DataType() const { return m_type; }   // Unknown until a value is set
    bool Bound() const { return m_bound; }
    void SetBound(bool bound) { m_bound = bound; }
    bool IsNull() const { return !m_value.isValid(); }

    QString AsString() const;
    double AsFloat() const;
    qint64 AsInteger() const;
    double AsDateTime() const;  // day number
    QVariant AsVariant() const { return m_value; }

    void SetAsString(const QString& value);
    void SetAsFloat(double value);
    void SetAsInteger(qint64 value);
    void SetAsDateTime(double dayNumber);
    // Null, strings, booleans, integers and floating-point numbers.
    void SetAsVariant(const QVariant& value);
    void Clear();

    // Takes the other parameter's type, value and bound state (not its name).
    void AssignValue(const Param& other);

private:
    void set(FieldType type, QVariant value);

    QString m_name;
    FieldType m_type = FieldType::Unknown;
    QVariant m_value;
    bool m_bound = false;
};

}  // namespace zorva::db
