/*
 * Converts values between the forms used by the dataset layer: QVariants of a field's FieldType,
 * their texts under the current FormatSettings, the database client's erpdb::Value, and RowStore
 * cells. The as* functions read a stored QVariant as another kind, and the from* functions convert
 * a given kind for storage. Both go through the shared text and number helpers, which throw
 * DatabaseError naming the bad text or the two types. A Blob converts only to and from text and
 * bytes; every numeric or date request on it throws.
 */
#include "ValueConversion.h"

#include "db/DatabaseError.h"
#include "db/DisplayFormat.h"
#include "db/FormatSettings.h"

#include "erpdb/Calendar.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace zorva::db::detail {

namespace {

DatabaseError notNumeric(const QString& text)
{
    return DatabaseError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
}

// Unknown, and any value outside the listed enumerators, is named as unknown.
DatabaseError notConvertible(FieldType from, FieldType to)
{
    auto name = [](FieldType t) {
        switch (t) {
        case FieldType::String:
            return QStringLiteral("texto");
        case FieldType::Integer:
            return QStringLiteral("inteiro");
        case FieldType::Float:
            return QStringLiteral("número");
        case FieldType::DateTime:
            return QStringLiteral("data");
        case FieldType::Blob:
            return QStringLiteral("binário");
        case FieldType::Unknown:
            break;
        }
        return QStringLiteral("desconhecido");
    };
    return DatabaseError(
        QStringLiteral("Não é possível converter um valor do tipo %1 em %2").arg(name(from), name(to)));
}

}  // namespace

QString floatToText(double value)
{
    return FormatGeneral(value);
}

double textToFloat(const QString& text)
{
    // Surrounding spaces are ignored. With ',' as the decimal separator, " 1,5 " reads as 1.5
    // while "1.000,5" is refused; with '.', the text goes to the C locale as it is. A parsed value
    // that is not finite also throws.
    const QString trimmed = text.trimmed();
    const QChar separator = FormatSettings::current().decimalSeparator;
    QString normalized = trimmed;
    if (separator != QLatin1Char('.')) {
        // A '.' beside another decimal separator is ambiguous (a thousands mark?): refuse it.
        if (normalized.contains(QLatin1Char('.')))
            throw notNumeric(text);
        normalized.replace(separator, QLatin1Char('.'));
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(normalized, &ok);
    if (!ok || !std::isfinite(value))
        throw notNumeric(text);
    return value;
}

qint64 textToInteger(const QString& text)
{
    bool ok = false;
    // Only whitespace around the number is allowed. "12.0", or a value outside the qint64 range,
    // makes toLongLong fail and throws.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw DatabaseError(QStringLiteral("'%1' não é um número inteiro válido").arg(text));
    return value;
}

qint64 floatToInteger(double value)
{
    // 2^63 itself does not fit; the bounds are exact as doubles.
    constexpr double limit = 9223372036854775808.0;
    // std::round rounds halves away from zero: 2.5 gives 3, and -2.5 gives -3.
    const double rounded = std::round(value);
    // NaN fails every comparison, so without the isfinite test it would reach the cast. With these
    // bounds, 9.3e18 is refused, while -2^63 passes as the lowest qint64.
    if (!std::isfinite(value) || rounded >= limit || rounded < -limit)
        throw DatabaseError(QStringLiteral("%1 está fora do intervalo dos números inteiros").arg(floatToText(value)));
    return static_cast<qint64>(rounded);
}

QString dateTimeToText(double dayNumber)
{
    const FormatSettings settings = FormatSettings::current();
    QString text = FormatDateTime(settings.shortDateFormat, dayNumber, settings);
    const erpdb::CivilTime civil = erpdb::toCivil(erpdb::DateTime{dayNumber});
    // Midnight values print as the short date alone; any other time of day adds a space and the
    // time in the long time format.
    if (civil.hour != 0 || civil.minute != 0 || civil.second != 0)
        text += QLatin1Char(' ') + FormatDateTime(settings.longTimeFormat, dayNumber, settings);
    return text;
}

double textToDateTime(const QString& text)
{
    // The text is trimmed and converted to UTF-8 std::string before parsing; the result is the
    // parsed DateTime's day number.
    const std::optional<erpdb::DateTime> parsed = erpdb::parseDateTime(text.trimmed().toStdString());
    if (!parsed)
        throw DatabaseError(QStringLiteral("'%1' não é uma data válida").arg(text));
    return parsed->days;
}

// A null value gives an empty string before any type dispatch. Float, Integer and DateTime are
// formatted as their kind, Blob bytes are read as UTF-8, and String and Unknown fall back to
// QVariant::toString.
QString asString(const QVariant& value, FieldType type)
{
    if (!value.isValid())
        return {};
    switch (type) {
    case FieldType::Float:
        return floatToText(value.toDouble());
    case FieldType::Integer:
        return QString::number(value.toLongLong());
    case FieldType::DateTime:
        return dateTimeToText(value.toDouble());
    case FieldType::Blob:
        return QString::fromUtf8(value.toByteArray());
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    return value.toString();
}

double asFloat(const QVariant& value, FieldType type)
{
    if (!value.isValid())
        return 0.0;
    switch (type) {
    case FieldType::String:
        return textToFloat(value.toString());
    case FieldType::Integer:
        return static_cast<double>(value.toLongLong());
    case FieldType::Blob:
        throw notConvertible(type, FieldType::Float);
    case FieldType::Float:
    case FieldType::DateTime:
    case FieldType::Unknown:
        break;
    }
    return value.toDouble();
}

// Float, DateTime and Unknown go through floatToInteger, so 2.5 reads as 3 and an out-of-range
// double throws. Text must parse as an integer.
qint64 asInteger(const QVariant& value, FieldType type)
{
    if (!value.isValid())
        return 0;
    switch (type) {
    case FieldType::String:
        return textToInteger(value.toString());
    case FieldType::Integer:
        return value.toLongLong();
    case FieldType::Blob:
        throw notConvertible(type, FieldType::Integer);
    case FieldType::Float:
    case FieldType::DateTime:
    case FieldType::Unknown:
        break;
    }
    return floatToInteger(value.toDouble());
}

// Integers read as day numbers, and text is parsed as a date, throwing when it cannot be read.
double asDateTime(const QVariant& value, FieldType type)
{
    if (!value.isValid())
        return 0.0;
    switch (type) {
    case FieldType::String:
        return textToDateTime(value.toString());
    case FieldType::Integer:
        return static_cast<double>(value.toLongLong());
    case FieldType::Blob:
        throw notConvertible(type, FieldType::DateTime);
    case FieldType::Float:
    case FieldType::DateTime:
    case FieldType::Unknown:
        break;
    }
    return value.toDouble();
}

// Non-blob kinds are rendered by asString and encoded as UTF-8, so the Integer 42 gives the bytes
// "42".
QByteArray asBytes(const QVariant& value, FieldType type)
{
    if (!value.isValid())
        return {};
    if (type == FieldType::Blob)
        return value.toByteArray();
    return asString(value, type).toUtf8();
}

// String, Unknown and Blob keep the text even when it is empty. Only the numeric and date kinds
// turn blank text (spaces included) into null; otherwise they parse it and throw on bad text.
QVariant fromString(const QString& text, FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Unknown:
        return text;
    case FieldType::Blob:
        return text.toUtf8();
    case FieldType::Float:
    case FieldType::Integer:
    case FieldType::DateTime:
        break;
    }
    if (text.trimmed().isEmpty())
        return {};
    if (type == FieldType::Float)
        return textToFloat(text);
    if (type == FieldType::Integer)
        return textToInteger(text);
    return textToDateTime(text);
}

// Integer rounds half away from zero. Float, DateTime and Unknown keep the double, so a float
// stored as a date-time becomes that day number.
QVariant fromFloat(double value, FieldType type)
{
    switch (type) {
    case FieldType::String:
        return floatToText(value);
    case FieldType::Integer:
        return floatToInteger(value);
    case FieldType::Blob:
        throw notConvertible(FieldType::Float, type);
    case FieldType::Float:
    case FieldType::DateTime:
    case FieldType::Unknown:
        break;
    }
    return value;
}

// Unknown keeps the qint64 here, unlike fromFloat and fromDateTime, where Unknown keeps a double.
// Float and DateTime receive the value converted to a double.
QVariant fromInteger(qint64 value, FieldType type)
{
    switch (type) {
    case FieldType::String:
        return QString::number(value);
    case FieldType::Integer:
    case FieldType::Unknown:
        return value;
    case FieldType::Blob:
        throw notConvertible(FieldType::Integer, type);
    case FieldType::Float:
    case FieldType::DateTime:
        break;
    }
    return static_cast<double>(value);
}

// Integer goes through rounding, so a day number of 45000.6 stores as 45001.
QVariant fromDateTime(double dayNumber, FieldType type)
{
    switch (type) {
    case FieldType::String:
        return dateTimeToText(dayNumber);
    case FieldType::Integer:
        return floatToInteger(dayNumber);
    case FieldType::Blob:
        throw notConvertible(FieldType::DateTime, type);
    case FieldType::Float:
    case FieldType::DateTime:
    case FieldType::Unknown:
        break;
    }
    return dayNumber;
}

// Number columns map to Float, never to Integer; a value outside the four listed column types maps
// to Unknown.
FieldType fieldTypeOf(erpdb::ColumnType type)
{
    switch (type) {
    case erpdb::ColumnType::Number:
        return FieldType::Float;
    case erpdb::ColumnType::Text:
        return FieldType::String;
    case erpdb::ColumnType::Date:
        return FieldType::DateTime;
    case erpdb::ColumnType::Blob:
        return FieldType::Blob;
    }
    return FieldType::Unknown;
}

// Database nulls become null cells whatever the field type. Date-times are stored as their
// day-number double and blobs as raw bytes. String and Unknown fields are stored as text: a value
// that already holds text is passed as a view, and other kinds go through asText.
void appendFromDatabase(RowStore& rows, const erpdb::Value& value, FieldType type)
{
    if (value.isNull()) {
        rows.appendNull();
        return;
    }
    switch (type) {
    case FieldType::Float:
        rows.appendDouble(value.asDouble());
        return;
    case FieldType::Integer:
        rows.appendInteger(static_cast<qint64>(value.asInteger()));
        return;
    case FieldType::DateTime:
        rows.appendDouble(value.asDate().days);
        return;
    case FieldType::Blob: {
        const erpdb::Blob& bytes = value.asBlob();
        rows.appendBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return;
    }
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    if (value.kind() == erpdb::Value::Kind::Text)
        rows.appendText(value.textView());
    else
        rows.appendText(value.asText());
}

// An invalid QVariant becomes the database null, a DateTime's double is wrapped as a day number,
// and a Blob is copied byte by byte. String and Unknown are sent as UTF-8 text from
// QString::toStdString.
erpdb::Value toDatabase(const QVariant& value, FieldType type)
{
    if (!value.isValid())
        return erpdb::Value::null();
    switch (type) {
    case FieldType::Float:
        return erpdb::Value::real(value.toDouble());
    case FieldType::Integer:
        return erpdb::Value::integer(value.toLongLong());
    case FieldType::DateTime:
        return erpdb::Value::date(erpdb::DateTime{value.toDouble()});
    case FieldType::Blob: {
        const QByteArray bytes = value.toByteArray();
        return erpdb::Value::blob(erpdb::Blob(bytes.begin(), bytes.end()));
    }
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    return erpdb::Value::text(value.toString().toStdString());
}

// Checks isNull as well as isValid, so a valid but null QVariant, such as a null QString, counts
// as Null. Bool and the smaller integer types count as Integer. Any other type id, ULongLong and
// QDate included, is Unsupported, which makes assignVariant return false.
VariantKind variantKind(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return VariantKind::Null;
    switch (value.typeId()) {
    case QMetaType::QString:
        return VariantKind::Text;
    case QMetaType::QByteArray:
        return VariantKind::Bytes;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return VariantKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return VariantKind::Float;
    default:
        return VariantKind::Unsupported;
    }
}

}  // namespace zorva::db::detail
