#include "NumberFormat.h"

#include "AsciiCase.h"
#include "erpdb/OracleError.h"

#include <algorithm>

namespace zorva::erpdb::sql {

namespace {

enum class SignStyle { Position, LeadingS, TrailingS, TrailingMI };

[[noreturn]] void invalidMask()
{
    throw OracleError(1481, "invalid number format model");
}

bool isDigitPosition(char c)
{
    return c == '9' || c == '0';
}
bool isGroup(char c)
{
    return c == ',' || c == 'G';
}
bool isPoint(char c)
{
    return c == '.' || c == 'D';
}

struct Mask {
    bool fillMode = false;  // FM
    SignStyle sign = SignStyle::Position;
    std::string integerPart;   // 9, 0 and group separators
    std::string fractionPart;  // 9 and 0
    bool point = false;
    std::size_t writtenLength = 0;  // without FM
};

Mask parseMask(std::string_view text)
{
    Mask mask;
    std::string m = upperAscii(text);
    if (m.rfind("FM", 0) == 0) {
        mask.fillMode = true;
        m.erase(0, 2);
    }
    mask.writtenLength = m.size();
    if (!m.empty() && m.front() == 'S') {
        mask.sign = SignStyle::LeadingS;
        m.erase(0, 1);
    } else if (!m.empty() && m.back() == 'S') {
        mask.sign = SignStyle::TrailingS;
        m.pop_back();
    } else if (m.size() >= 2 && m.compare(m.size() - 2, 2, "MI") == 0) {
        mask.sign = SignStyle::TrailingMI;
        m.resize(m.size() - 2);
    }
    for (const char c : m) {
        if (isPoint(c)) {
            if (mask.point)
                invalidMask();
            mask.point = true;
        } else if (isDigitPosition(c)) {
            (mask.point ? mask.fractionPart : mask.integerPart) += c;
        } else if (isGroup(c) && !mask.point && !mask.integerPart.empty()) {
            mask.integerPart += c;
        } else {
            invalidMask();
        }
    }
    if (mask.integerPart.empty() && mask.fractionPart.empty())
        invalidMask();
    return mask;
}

std::string integerText(const Mask& mask, const std::string& digits, bool fractionShown)
{
    const std::string& layout = mask.integerPart;
    const std::size_t firstZero = layout.find('0');
    std::string out(layout.size(), ' ');
    std::size_t remaining = digits.size();
    for (std::size_t pos = layout.size(); pos-- > 0;) {
        if (!isDigitPosition(layout[pos]))
            continue;
        if (remaining > 0)
            out[pos] = digits[--remaining];
        else if (firstZero != std::string::npos && pos >= firstZero)
            out[pos] = '0';
    }
    // A zero with nothing else to show still shows its units digit.
    if (digits.empty() && !fractionShown && out.find_first_not_of(' ') == std::string::npos) {
        const std::size_t last = layout.find_last_of("90");
        if (last != std::string::npos)
            out[last] = '0';
    }
    // A group separator shows only between digits.
    bool digitBefore = false;
    for (std::size_t pos = 0; pos < layout.size(); ++pos) {
        if (isGroup(layout[pos]))
            out[pos] = digitBefore ? ',' : ' ';
        else if (out[pos] != ' ')
            digitBefore = true;
    }
    return out;
}

std::string fractionText(const Mask& mask, std::string digits)
{
    digits.resize(mask.fractionPart.size(), '0');
    if (mask.fillMode) {
        std::size_t end = digits.size();
        while (end > 0 && mask.fractionPart[end - 1] == '9' && digits[end - 1] == '0')
            --end;
        digits.resize(end);
    }
    return "." + digits;
}

}  // namespace

std::string formatNumber(const Decimal& value, std::string_view maskText)
{
    const Mask mask = parseMask(maskText);
    const Decimal shown = value.rounded(static_cast<int>(mask.fractionPart.size()));
    const std::string integerDigits = shown.integerDigits();
    const auto positions =
        static_cast<std::size_t>(std::count_if(mask.integerPart.begin(), mask.integerPart.end(), isDigitPosition));
    if (integerDigits.size() > positions)
        return std::string(mask.writtenLength + 1, '#');

    std::string body = integerText(mask, integerDigits, !mask.fractionPart.empty());
    if (mask.point)
        body += fractionText(mask, shown.fractionDigits());

    const bool negative = shown.isNegative();
    std::string out;
    switch (mask.sign) {
    case SignStyle::Position:
    case SignStyle::LeadingS: {
        out = " " + body;
        const std::size_t first = out.find_first_not_of(' ');
        const char positive = mask.sign == SignStyle::LeadingS ? '+' : ' ';
        out[(first == std::string::npos ? out.size() : first) - 1] = negative ? '-' : positive;
        break;
    }
    case SignStyle::TrailingS:
        out = body + (negative ? '-' : '+');
        break;
    case SignStyle::TrailingMI:
        out = body + (negative ? '-' : ' ');
        break;
    }
    if (mask.fillMode) {
        out.erase(0, out.find_first_not_of(' '));
        out.erase(out.find_last_not_of(' ') + 1);
    }
    return out;
}

}  // namespace zorva::erpdb::sql
