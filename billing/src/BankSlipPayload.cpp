#include "billing/BankSlipPayload.h"

#include "billing/UDeDadosParaJSON.h"

#include <core/DecimalDigits.h>

#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace zorva::billing {

namespace {

using enum TJSONTipoCampo;

// Larger whole numbers are not all exact as JSON numbers (doubles) on the receiving side.
constexpr double kIntegerLimit = 9007199254740992.0;  // 2^53
// The largest amount in cents, so that every amount is exact to the cent as a double there too.
constexpr const char* kLargestCents = "9007199254740991";

QString jsonTypeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    default:
        return QStringLiteral("an object");
    }
}

[[noreturn]] void refuse(const QString& column, TJSONTipoCampo kind, const QString& expected, const QJsonValue& value)
{
    throw PayloadError(QStringLiteral("column \"%1\" (%2): expected %3; got %4")
                           .arg(column, kindName(kind), expected, jsonTypeName(value))
                           .toStdString());
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "-1234.5" and the like: an optional minus, digits, optionally "." and more digits.
std::optional<core::DecimalDigits> decimalFromText(const QString& text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    std::string integerPart;
    std::string fractionPart;
    bool point = false;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c))
            (point ? fractionPart : integerPart) += static_cast<char>(c.unicode());
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (integerPart.empty() || (point && fractionPart.empty()))
        return std::nullopt;
    // DecimalDigits holds no leading or trailing zeros, and zero has no digits and no sign.
    std::string digits = integerPart + fractionPart;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return core::DecimalDigits{};
    digits.erase(digits.find_last_not_of('0') + 1);
    digits.erase(0, first);
    return core::DecimalDigits{negative, digits, static_cast<int>(integerPart.size()) - static_cast<int>(first)};
}

// The number as people write it: "." as the decimal point, never an exponent.
std::string plainText(const core::DecimalDigits& number, std::size_t minFractionDigits = 0)
{
    const std::string integer = number.integerDigits();
    std::string fraction = number.fractionDigits();
    if (fraction.size() < minFractionDigits)
        fraction.resize(minFractionDigits, '0');
    return (number.negative ? "-" : "") + (integer.empty() ? "0" : integer) + (fraction.empty() ? "" : "." + fraction);
}

// Two decimals; nullopt beyond the largest amount.
std::optional<QString> moneyText(const core::DecimalDigits& amount)
{
    const core::DecimalDigits cents = core::roundedHalfAwayFromZero(amount, 2);
    const std::string centDigits = (cents.integerDigits() + (cents.fractionDigits() + "00").substr(0, 2));
    const std::string largest = kLargestCents;
    const std::size_t first = std::min(centDigits.find_first_not_of('0'), centDigits.size());
    const std::string significant = centDigits.substr(first);
    if (significant.size() > largest.size() || (significant.size() == largest.size() && significant > largest))
        return std::nullopt;
    return QString::fromStdString(plainText(cents, 2));
}

QJsonValue money(const QString& column, const QJsonValue& value)
{
    std::optional<core::DecimalDigits> amount;
    if (value.isDouble() && std::isfinite(value.toDouble()))
        amount = core::shortestDecimal(value.toDouble());
    else if (value.isString())
        amount = decimalFromText(value.toString());
    if (!amount)
        refuse(column, tpMoney,
               QStringLiteral("an amount: a number, or a text such as \"1234.50\" with \".\" as the decimal point and "
                              "no thousands separator"),
               value);
    if (const std::optional<QString> text = moneyText(*amount))
        return *text;
    refuse(column, tpMoney, QStringLiteral("an amount from -90071992547409.91 to 90071992547409.91"), value);
}

// A number in a text column, as rows of real datasets carry them there: written as its
// text. Whole numbers from 2^53 up may already have lost digits as JSON numbers.
QJsonValue textOf(const QString& column, TJSONTipoCampo kind, const QJsonValue& value)
{
    if (value.isString())
        return value;
    if (value.isDouble() && std::fabs(value.toDouble()) < kIntegerLimit)
        return QString::fromStdString(plainText(core::shortestDecimal(value.toDouble())));
    refuse(column, kind,
           QStringLiteral("a text, or a number below 9007199254740992 either way (give larger ones as text)"), value);
}

QJsonValue integer(const QString& column, const QJsonValue& value)
{
    std::optional<double> number;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        const QString text = value.toString();
        const qsizetype first = text.startsWith(QLatin1Char('-')) ? 1 : 0;
        if (text.size() > first && std::all_of(text.begin() + first, text.end(), isAsciiDigit))
            number = text.toDouble();
    }
    if (number && std::trunc(*number) == *number && std::fabs(*number) < kIntegerLimit)
        return QJsonValue(static_cast<qint64>(*number));
    refuse(column, tpInteger,
           QStringLiteral("a whole number from -9007199254740991 to 9007199254740991, as a number or a text of digits"),
           value);
}

QJsonValue payloadValue(const QString& column, TJSONTipoCampo kind, const QJsonValue& value)
{
    switch (kind) {
    case tpString:
    case tpDate:
    case tpDateTime:
        return textOf(column, kind, value);
    case tpNumeric:
        if (!value.isDouble())
            refuse(column, kind, QStringLiteral("a number"), value);
        return value;
    case tpInteger:
        return integer(column, value);
    case tpBoolean:
        if (!value.isBool())
            refuse(column, kind, QStringLiteral("true or false"), value);
        return value;
    case tpMoney:
        return money(column, value);
    }
    throw std::logic_error("unknown field kind");
}

}  // namespace

QJsonObject bankSlipPayload(const QJsonObject& row)
{
    if (!ListaCamposTitulo)
        throw std::logic_error("the bank-slip field map is not built");
    QJsonObject payload;
    for (const auto& [name, list] : fieldLists()) {
        for (const FieldListItem& item : *list) {
            const TDeDadosParaJSON& entry = item.entry;
            // An entry without a field of its own is keyed by the field name, and the row
            // carries that field under the same name.
            const bool keyedByField = entry.NomeColunaAPI().isEmpty();
            const QString column = keyedByField ? item.key : entry.NomeColunaDataSet();
            if (column.isEmpty())
                continue;  // the field has no source column
            const QJsonValue value = row.value(column);
            if (value.isNull() || value.isUndefined())
                continue;
            payload.insert(keyedByField ? item.key : entry.NomeColunaAPI(),
                           payloadValue(column, entry.TipoDoCampoJSON(), value));
        }
    }
    return payload;
}

QJsonObject bankSlipPayload(const QByteArray& rowJson)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(rowJson, &error);
    if (error.error != QJsonParseError::NoError)
        throw PayloadError(QStringLiteral("the row is not valid JSON: %1 at offset %2")
                               .arg(error.errorString())
                               .arg(error.offset)
                               .toStdString());
    if (!document.isObject())
        throw PayloadError("the row must be a JSON object of column names and values");
    return bankSlipPayload(document.object());
}

}  // namespace zorva::billing
