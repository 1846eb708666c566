#pragma once

#include <QChar>
#include <QString>

namespace zorva::framework {

// What the numeric edit does with its text, kept apart from the widget so that the rules
// can be checked on their own. Positions count characters from 0.
class NumEditRules {
public:
    // Character codes of the keys the edit accepts besides digits, signs and separators.
    static constexpr char16_t kCopy = 3;
    static constexpr char16_t kBackspace = 8;
    static constexpr char16_t kPaste = 22;
    static constexpr char16_t kCut = 24;

    // The edit as a character key arrives.
    struct State {
        QString text;
        int selStart = 0;  // the caret when nothing is selected
        int selLength = 0;
        int decimals = 2;
        QChar decimalSeparator = QLatin1Char(',');
    };

    // What to do with the key. The edit first takes `text` and the selection, then types
    // `key` (replacing the selection); a null `key` is swallowed.
    struct Outcome {
        QChar key;
        bool beep = false;  // the key was refused
        QString text;
        int selStart = 0;
        int selLength = 0;
    };

    static Outcome filterKey(QChar key, const State& state);

    // The number a text shows: "0" followed by its digits and its first decimal separator
    // (everything else is skipped), negative when the text starts with '-'. "-1.234,5"
    // with ',' as the separator reads -1234.5.
    static double valueFromText(const QString& text, QChar decimalSeparator);
};

}  // namespace zorva::framework
