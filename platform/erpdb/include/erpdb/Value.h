#pragma once

#include "erpdb/Export.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zorva::erpdb {

// A point in time as a number of days since 30/12/1899; the fraction is the time of day.
// This is also how dates are stored, so that date arithmetic is plain arithmetic.
struct DateTime {
    double days = 0.0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

using Blob = std::vector<std::uint8_t>;

// One SQL value as it crosses the client interface.
class ERPDB_EXPORT Value {
public:
    enum class Kind { Null, Integer, Real, Text, Date, Blob };

    Value() = default;
    static Value null() { return {}; }
    static Value integer(std::int64_t v) { return Value(v); }
    static Value real(double v) { return Value(v); }
    static Value text(std::string v) { return Value(std::move(v)); }
    static Value date(DateTime v) { return Value(v); }
    static Value blob(Blob v) { return Value(std::move(v)); }

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Conversions as Oracle would make them; a null gives 0, an empty text or an empty blob.
    double asDouble() const;
    std::int64_t asInteger() const;
    std::string asText() const;  // numbers in their shortest exact form, dates as dd/mm/yyyy hh:nn:ss
    DateTime asDate() const;
    const Blob& asBlob() const;
    // The text of a Text value without copying it; empty for the other kinds.
    std::string_view textView() const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    explicit Value(std::int64_t v) : m_data(v) {}
    explicit Value(double v) : m_data(v) {}
    explicit Value(std::string v) : m_data(std::move(v)) {}
    explicit Value(DateTime v) : m_data(v) {}
    explicit Value(Blob v) : m_data(std::move(v)) {}

    std::variant<std::monostate, std::int64_t, double, std::string, DateTime, Blob> m_data;
};

// The type of a result column, as Oracle describes it: all numbers are NUMBER.
enum class ColumnType { Number, Text, Date, Blob };

}  // namespace zorva::erpdb
