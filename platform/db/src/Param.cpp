/*
 * Param holds a named statement parameter with its value, a FieldType and a bound flag. Each typed
 * setter records its own type together with the value and marks the parameter bound, and the typed
 * getters convert from whatever was stored.
 */
#include "db/Param.h"

#include "ValueConversion.h"
#include "db/DatabaseError.h"

namespace zorva::db {

QString Param::AsString() const
{
    return detail::asString(m_value, m_type);
}

double Param::AsFloat() const
{
    return detail::asFloat(m_value, m_type);
}

qint64 Param::AsInteger() const
{
    return detail::asInteger(m_value, m_type);
}

double Param::AsDateTime() const
{
    return detail::asDateTime(m_value, m_type);
}

void Param::SetAsString(const QString& value)
{
    set(FieldType::String, value);
}

void Param::SetAsFloat(double value)
{
    set(FieldType::Float, value);
}

void Param::SetAsInteger(qint64 value)
{
    set(FieldType::Integer, value);
}

void Param::SetAsDateTime(double dayNumber)
{
    set(FieldType::DateTime, dayNumber);
}

void Param::SetAsVariant(const QVariant& value)
{
    if (detail::assignVariant(*this, value))
        return;
    throw DatabaseError(QStringLiteral("Parâmetro '%1': tipo de valor não suportado (%2)")
                            .arg(m_name, QString::fromLatin1(value.typeName())));
}

void Param::Clear()
{
    m_value = QVariant();
    // A parameter cleared to null counts as bound, so it passes the Query check that rejects
    // parameters never given a value.
    m_bound = true;
}

void Param::AssignValue(const Param& other)
{
    // Copies the type and the bound flag as well, so an unset source leaves this parameter unset.
    m_type = other.m_type;
    m_value = other.m_value;
    m_bound = other.m_bound;
}

void Param::set(FieldType type, QVariant value)
{
    m_type = type;
    m_value = std::move(value);
    m_bound = true;
}

}  // namespace zorva::db
