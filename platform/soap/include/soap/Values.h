#pragma once

// The run time's holders for xs:decimal and xs:dateTime. Both keep exactly what the wire
// says: a decimal is its digits (never a double, "." whatever the locale) and a date-time
// keeps its offset, or the absence of one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorva::soap {

class Decimal {
public:
    Decimal() = default;  // 0
    explicit Decimal(std::int64_t value);
    // Throws std::invalid_argument unless text is an xs:decimal ("-12.50", "+.5", "7").
    static Decimal parse(std::string_view text);
    static std::optional<Decimal> tryParse(std::string_view text);

    // Canonical text: no "+", no leading zeros, trailing fraction zeros kept as given
    // ("12.50" stays "12.50"), "." as the separator.
    const std::string& text() const { return m_text; }

    friend bool operator==(const Decimal&, const Decimal&) = default;

private:
    std::string m_text = "0";
};

class DateTime {
public:
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::string fraction;  // digits after the ".", empty when none
    // Minutes east of UTC; no value when the text carried no offset (local, unspecified).
    std::optional<int> offsetMinutes;

    // Throws std::invalid_argument unless text is an xs:dateTime.
    static DateTime parse(std::string_view text);
    static std::optional<DateTime> tryParse(std::string_view text);
    // "2024-03-01T08:30:00-03:00", "…Z" for offset 0, no suffix without an offset.
    std::string text() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

std::string toBase64(std::string_view bytes);
// Throws std::invalid_argument on text that is not base64 (white space is allowed).
std::string fromBase64(std::string_view text);

}  // namespace zorva::soap
