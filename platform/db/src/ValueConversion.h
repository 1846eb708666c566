#pragma once

#include "db/FieldType.h"
#include "db/RowStore.h"

#include "erpdb/Value.h"

#include <QString>
#include <QVariant>

namespace zorva::db::detail {

// Values inside this layer are QVariants: invalid for null, QString for strings, double for
// floats and date-times (day numbers), qint64 for integers, QByteArray for blobs.

// Text conversions of the run-time format settings; the parsing ones throw DatabaseError
// naming the text they could not read.
QString floatToText(double value);        // general form, locale decimal separator
double textToFloat(const QString& text);  // locale decimal separator
qint64 textToInteger(const QString& text);
qint64 floatToInteger(double value);         // rounded half away from zero
QString dateTimeToText(double dayNumber);    // short date, then the long time unless midnight
double textToDateTime(const QString& text);  // dd/mm/yyyy [hh:nn[:ss]]

// A stored value read as each kind (null reads as "", 0 or an empty array).
QString asString(const QVariant& value, FieldType type);
double asFloat(const QVariant& value, FieldType type);
qint64 asInteger(const QVariant& value, FieldType type);
double asDateTime(const QVariant& value, FieldType type);
QByteArray asBytes(const QVariant& value, FieldType type);

// A value given as one kind, converted for storage as `type`. An empty text stored into a
// non-text kind is null.
QVariant fromString(const QString& text, FieldType type);
QVariant fromFloat(double value, FieldType type);
QVariant fromInteger(qint64 value, FieldType type);
QVariant fromDateTime(double dayNumber, FieldType type);

// How a value given as a QVariant (SetAsVariant) is stored.
enum class VariantKind { Null, Text, Integer, Float, Bytes, Unsupported };
VariantKind variantKind(const QVariant& value);

// Stores a null, text or number given as a QVariant through the typed setters of a field
// or parameter; returns false for any other kind, which the caller stores or refuses.
template <class Target>
bool assignVariant(Target& target, const QVariant& value)
{
    switch (variantKind(value)) {
    case VariantKind::Null:
        target.Clear();
        return true;
    case VariantKind::Text:
        target.SetAsString(value.toString());
        return true;
    case VariantKind::Integer:
        target.SetAsInteger(value.toLongLong());
        return true;
    case VariantKind::Float:
        target.SetAsFloat(value.toDouble());
        return true;
    case VariantKind::Bytes:
    case VariantKind::Unsupported:
        return false;
    }
    return false;
}

// Between the database client and this layer.
FieldType fieldTypeOf(erpdb::ColumnType type);
// A value of a result row appended to a dataset's rows as a field of `type` holds it; texts
// stay UTF-8 until read.
void appendFromDatabase(RowStore& rows, const erpdb::Value& value, FieldType type);
erpdb::Value toDatabase(const QVariant& value, FieldType type);

}  // namespace zorva::db::detail
