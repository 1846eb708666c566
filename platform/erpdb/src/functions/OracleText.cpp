#include "OracleText.h"

#include "OracleCase.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace zorva::erpdb::sql::text {

namespace {

// Byte offsets where the characters of `s` start, plus its size at the end.
std::vector<std::size_t> characterStarts(std::string_view s)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i == 0 || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)  // not a continuation byte
            starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

std::optional<std::string> nonEmpty(std::string s)
{
    if (s.empty())
        return std::nullopt;
    return s;
}

std::vector<std::string_view> characters(std::string_view s)
{
    const std::vector<std::size_t> starts = characterStarts(s);
    std::vector<std::string_view> chars;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
        chars.push_back(s.substr(starts[i], starts[i + 1] - starts[i]));
    return chars;
}

std::string_view withinTextBound(std::string_view s)
{
    return prefixWithin(s, kMaxTextBytes);
}

}  // namespace

std::string_view prefixWithin(std::string_view s, std::size_t maxBytes)
{
    if (s.size() <= maxBytes)
        return s;
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    return s.substr(0, end);
}

void textTooLong()
{
    throw OracleError(1489, "result of string concatenation is too long");
}

std::int64_t length(std::string_view s)
{
    return static_cast<std::int64_t>(characterStarts(s).size()) - 1;
}

std::optional<std::string> substr(std::string_view s, std::int64_t position, std::optional<std::int64_t> length)
{
    const std::vector<std::size_t> starts = characterStarts(s);
    const auto count = static_cast<std::int64_t>(starts.size()) - 1;
    if (length && *length < 1)
        return std::nullopt;
    std::int64_t first = position == 0 ? 1 : position;
    if (first < 0)
        first = count + first + 1;
    if (first < 1 || first > count)
        return std::nullopt;
    std::int64_t last = length ? first - 1 + *length : count;  // last character, counted from 1
    if (last > count)
        last = count;
    const std::size_t from = starts[static_cast<std::size_t>(first - 1)];
    return nonEmpty(std::string(s.substr(from, starts[static_cast<std::size_t>(last)] - from)));
}

std::int64_t instr(std::string_view s, std::string_view sub, std::int64_t position, std::int64_t occurrence)
{
    if (occurrence < 1)
        throw OracleError(1428, "argument '" + std::to_string(occurrence) + "' is out of range");
    if (position == 0 || sub.empty())
        return 0;
    const std::vector<std::size_t> starts = characterStarts(s);
    const auto count = static_cast<std::int64_t>(starts.size()) - 1;
    const auto matchesAt = [&](std::int64_t c) {
        return s.substr(starts[static_cast<std::size_t>(c)]).rfind(sub, 0) == 0;
    };
    std::int64_t found = 0;
    if (position > 0) {
        for (std::int64_t c = position - 1; c < count; ++c)
            if (matchesAt(c) && ++found == occurrence)
                return c + 1;
    } else {
        for (std::int64_t c = count + position; c >= 0; --c)
            if (matchesAt(c) && ++found == occurrence)
                return c + 1;
    }
    return 0;
}

std::optional<std::string> pad(std::string_view s, std::int64_t width, std::string_view padding, bool left)
{
    if (width < 1)
        return std::nullopt;
    width = std::min<std::int64_t>(width, static_cast<std::int64_t>(kMaxTextBytes));
    const std::vector<std::size_t> starts = characterStarts(s);
    const auto count = static_cast<std::int64_t>(starts.size()) - 1;
    if (count >= width)
        return nonEmpty(std::string(withinTextBound(s.substr(0, starts[static_cast<std::size_t>(width)]))));
    const std::vector<std::string_view> padChars = characters(padding);
    if (padChars.empty())
        return std::nullopt;
    std::string fill;
    for (std::int64_t i = 0; i < width - count; ++i)
        fill += padChars[static_cast<std::size_t>(i) % padChars.size()];
    return std::string(withinTextBound(left ? fill + std::string(s) : std::string(s) + fill));
}

std::optional<std::string> trim(std::string_view s, std::string_view set, bool leading, bool trailing)
{
    const std::vector<std::string_view> removable = characters(set);
    const auto inSet = [&](std::string_view c) {
        for (const std::string_view r : removable)
            if (r == c)
                return true;
        return false;
    };
    const std::vector<std::string_view> chars = characters(s);
    std::size_t first = 0, last = chars.size();
    while (leading && first < last && inSet(chars[first]))
        ++first;
    while (trailing && last > first && inSet(chars[last - 1]))
        --last;
    std::string out;
    for (std::size_t i = first; i < last; ++i)
        out += chars[i];
    return nonEmpty(std::move(out));
}

std::optional<std::string> replace(std::string_view s, std::string_view from, std::string_view to)
{
    if (from.empty())
        return nonEmpty(std::string(s));
    std::string out;
    std::size_t pos = 0;
    for (std::size_t hit = s.find(from); hit != std::string_view::npos; hit = s.find(from, pos)) {
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
        if (out.size() > kMaxTextBytes)
            textTooLong();
    }
    out.append(s.substr(pos));
    if (out.size() > kMaxTextBytes)
        textTooLong();
    return nonEmpty(std::move(out));
}

std::optional<std::string> translate(std::string_view s, std::string_view from, std::string_view to)
{
    const std::vector<std::string_view> sources = characters(from);
    const std::vector<std::string_view> targets = characters(to);
    std::string out;
    for (const std::string_view c : characters(s)) {
        const auto found = std::find(sources.begin(), sources.end(), c);
        if (found == sources.end()) {
            out += c;
            continue;
        }
        const auto place = static_cast<std::size_t>(found - sources.begin());
        if (place < targets.size())
            out += targets[place];
    }
    return nonEmpty(std::move(out));
}

std::string initcap(std::string_view s)
{
    std::string out;
    bool inWord = false;
    for (const std::string_view c : characters(s)) {
        const auto first = static_cast<unsigned char>(c.front());
        const bool wordCharacter = first >= 0x80 || std::isalnum(first);
        out += !wordCharacter ? std::string(c) : inWord ? lowerText(c) : upperText(c);
        inWord = wordCharacter;
    }
    return out;
}

std::string characterOfCode(std::uint32_t code)
{
    std::string bytes;
    do {
        bytes.insert(bytes.begin(), static_cast<char>(code & 0xFF));
        code >>= 8;
    } while (code != 0);
    return bytes;
}

std::uint32_t codeOfFirstCharacter(std::string_view s)
{
    if (s.empty())
        return 0;
    const std::vector<std::size_t> starts = characterStarts(s);
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < starts[1] && i < 4; ++i)
        code = (code << 8) | static_cast<unsigned char>(s[i]);
    return code;
}

}  // namespace zorva::erpdb::sql::text
