#include "OracleCase.h"

namespace zorva::erpdb::sql {

namespace {

char32_t upperLetter(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    // Latin Extended-A pairs capital/small letters; which one comes first changes twice.
    const bool pairsEvenOdd = (c >= 0x100 && c <= 0x137 && c != 0x130 && c != 0x131) || (c >= 0x14A && c <= 0x177);
    const bool pairsOddEven = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((pairsEvenOdd && c % 2 == 1) || (pairsOddEven && c % 2 == 0))
        return c - 1;
    return c;
}

char32_t lowerLetter(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    const bool pairsEvenOdd = (c >= 0x100 && c <= 0x137 && c != 0x130 && c != 0x131) || (c >= 0x14A && c <= 0x177);
    const bool pairsOddEven = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((pairsEvenOdd && c % 2 == 0) || (pairsOddEven && c % 2 == 1))
        return c + 1;
    return c;
}

// Only one- and two-byte sequences can hold the letters concerned (up to U+07FF).
template <typename Map>
std::string mapLetters(std::string_view text, Map map)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(map(b));
            continue;
        }
        const bool twoBytes =
            (b & 0xE0) == 0xC0 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
        if (!twoBytes) {
            out += text[i];
            continue;
        }
        const char32_t c =
            map(static_cast<char32_t>(((b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F)));
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
        ++i;
    }
    return out;
}

}  // namespace

std::string upperText(std::string_view text)
{
    return mapLetters(text, upperLetter);
}
std::string lowerText(std::string_view text)
{
    return mapLetters(text, lowerLetter);
}

}  // namespace zorva::erpdb::sql
