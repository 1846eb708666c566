// The numeric edit's rules on any text, selection and keys: every outcome leaves a selection
// inside its text, and reading the text back never fails.
#include "framework/NumEditRules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using zorva::framework::NumEditRules;

namespace {

// The edit applies an outcome: its text and selection, then the key replacing the selection.
NumEditRules::State applied(const NumEditRules::Outcome& outcome, const NumEditRules::State& before)
{
    if (outcome.selStart < 0 || outcome.selLength < 0 || outcome.selStart + outcome.selLength > outcome.text.size())
        std::abort();  // the edit would be asked for a selection outside its text
    NumEditRules::State after = before;
    after.text = outcome.text;
    after.selStart = outcome.selStart;
    after.selLength = 0;
    if (!outcome.key.isNull() && outcome.key.unicode() >= 32) {
        after.text.replace(outcome.selStart, outcome.selLength, outcome.key);
        after.selStart = outcome.selStart + 1;
    } else {
        after.selLength = outcome.selLength;
    }
    return after;
}

}  // namespace

// Input (a plain layout, so that seeds are easy to write): decimals, separator ('.' or
// else ','), selection start and length (cut to the text), the text's length in bytes, the
// text as UTF-8, then the keys as UTF-16 code units, low byte first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    NumEditRules::State state;
    state.decimals = data[0] % 19;
    state.decimalSeparator = data[1] == '.' ? QLatin1Char('.') : QLatin1Char(',');
    const std::size_t textBytes = std::min<std::size_t>(data[4], size - 5);
    state.text = QString::fromUtf8(reinterpret_cast<const char*>(data + 5), qsizetype(textBytes));
    state.selStart = std::min(int(data[2]), int(state.text.size()));
    state.selLength = std::min(int(data[3]), int(state.text.size()) - state.selStart);
    for (std::size_t at = 5 + textBytes; at + 1 < size; at += 2) {
        const QChar key(char16_t(data[at] | data[at + 1] << 8));
        state = applied(NumEditRules::filterKey(key, state), state);
        NumEditRules::valueFromText(state.text, state.decimalSeparator);
    }
    return 0;
}
