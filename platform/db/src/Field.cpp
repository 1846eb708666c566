/*
 * Field reads and writes one column of its DataSet's current record through m_dataSet and m_index.
 * Each typed getter or setter converts between the stored QVariant and the requested type with the
 * detail helpers, under the field's m_type. DisplayTextFor formats any value it is given, so
 * callers such as a table model can show rows other than the current one.
 */
#include "db/Field.h"

#include "ValueConversion.h"
#include "db/DataSet.h"
#include "db/DatabaseError.h"
#include "db/DisplayFormat.h"

namespace zorva::db {

bool Field::IsNull() const
{
    return m_dataSet->currentIsNull(m_index);
}

QString Field::AsString() const
{
    return detail::asString(value(), m_type);
}

double Field::AsFloat() const
{
    return detail::asFloat(value(), m_type);
}

qint64 Field::AsInteger() const
{
    return detail::asInteger(value(), m_type);
}

double Field::AsDateTime() const
{
    return detail::asDateTime(value(), m_type);
}

QByteArray Field::AsBytes() const
{
    return detail::asBytes(value(), m_type);
}

QVariant Field::AsVariant() const
{
    return value();
}

QString Field::DisplayText() const
{
    return DisplayTextFor(value());
}

QString Field::DisplayTextFor(const QVariant& value) const
{
    // An invalid QVariant, which Clear stores, displays as empty text.
    if (!value.isValid())
        return {};
    switch (m_type) {
    case FieldType::Float:
    case FieldType::Integer:
        // The display format only applies to numbers and dates; without one, and for String and
        // Unknown, plain string conversion is used.
        if (!m_displayFormat.isEmpty())
            return FormatFloat(m_displayFormat, value.toDouble());
        break;
    case FieldType::DateTime:
        if (!m_displayFormat.isEmpty())
            return FormatDateTime(m_displayFormat, value.toDouble());
        break;
    case FieldType::Blob:
        // Blob contents are never shown, only this fixed marker.
        return QStringLiteral("(BLOB)");
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    return detail::asString(value, m_type);
}

void Field::SetAsString(const QString& value)
{
    setValue(detail::fromString(value, m_type));
}

void Field::SetAsFloat(double value)
{
    setValue(detail::fromFloat(value, m_type));
}

void Field::SetAsInteger(qint64 value)
{
    setValue(detail::fromInteger(value, m_type));
}

void Field::SetAsDateTime(double dayNumber)
{
    setValue(detail::fromDateTime(dayNumber, m_type));
}

void Field::SetAsVariant(const QVariant& value)
{
    if (detail::assignVariant(*this, value))
        return;
    // Once assignVariant has declined the value, a byte array is still accepted for a Blob field
    // and stored as given. Anything else throws.
    if (detail::variantKind(value) == detail::VariantKind::Bytes && m_type == FieldType::Blob) {
        setValue(value.toByteArray());
        return;
    }
    throw DatabaseError(QStringLiteral("Campo '%1': tipo de valor não suportado (%2)")
                            .arg(m_name, QString::fromLatin1(value.typeName())));
}

void Field::Clear()
{
    setValue(QVariant());
}

QVariant Field::value() const
{
    return m_dataSet->currentValue(m_index);
}

void Field::setValue(QVariant value)
{
    m_dataSet->setCurrentValue(m_index, std::move(value));
}

}  // namespace zorva::db
