#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>

namespace zorva::report {

// One value of a data pipeline's current row, with its type.
class FieldValue {
public:
    enum class Type { Null, Integer, Float, Text, DateTime, Blob };

    FieldValue() = default;
    static FieldValue integer(std::int64_t v) { return FieldValue(Data(std::in_place_index<1>, v)); }
    static FieldValue real(double v) { return FieldValue(Data(std::in_place_index<2>, v)); }
    static FieldValue text(QString v) { return FieldValue(Data(std::in_place_index<3>, std::move(v))); }
    // Days since 30/12/1899; the fraction is the time of day.
    static FieldValue dateTime(double dayNumber) { return FieldValue(Data(std::in_place_index<4>, dayNumber)); }
    static FieldValue blob(QByteArray v) { return FieldValue(Data(std::in_place_index<5>, std::move(v))); }

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const { return type() == Type::Integer || type() == Type::Float; }

    // Numbers and date-times as a double; text read as a number ('.' or ',' decimals);
    // anything else 0.
    double toDouble() const;
    // The raw text: integers in full, other numbers in their shortest form with '.', dates
    // as their day number. For printing, the engine formats by type instead.
    QString toString() const;

    // Group breaks compare with this: same type and value; integer and float compare as
    // numbers; two nulls are equal.
    friend bool operator==(const FieldValue& a, const FieldValue& b);

private:
    using Data = std::variant<std::monostate, std::int64_t, double, QString, double, QByteArray>;
    explicit FieldValue(Data data) : m_data(std::move(data)) {}
    Data m_data;
};

}  // namespace zorva::report
