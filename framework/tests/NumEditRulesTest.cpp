/*
 * Table-driven tests of the numeric edit's key and value rules, with no widget involved. parse
 * turns a written edit state into a NumEditRules::State. filterKey decides what one key does to
 * that state. typed applies the resulting Outcome and writes it back in the same caret and bracket
 * notation, so each case compares a single string. A second table checks valueFromText, which
 * reads a number from a text with a given decimal separator.
 */
#include "framework/NumEditRules.h"

#include <gtest/gtest.h>

namespace zorva::framework {

using zorva::framework::NumEditRules;

namespace {

// Edit states are written with the caret as '|' and a selection in brackets:
// "12|3" has the caret after "12", "1[23]" has "23" selected.
NumEditRules::State parse(const char* picture, int decimals, QChar separator)
{
    NumEditRules::State state;
    state.decimals = decimals;
    state.decimalSeparator = separator;
    QString text = QString::fromUtf8(picture);
    // A bracket takes precedence over a caret: when '[' is present the '|' is not looked for, so
    // each picture uses one marker or the other.
    const qsizetype open = text.indexOf(QLatin1Char('['));
    if (open >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        // selStart is the index of '[' and the length counts the characters between the brackets:
        // for "1[23]" open is 1 and close is 4, giving selStart 1 and selLength 2.
        state.selStart = int(open);
        state.selLength = int(close - open - 1);
        // The closing bracket goes first so that the index of the opening one is still correct
        // when it is removed.
        text.remove(close, 1);
        text.remove(open, 1);
    } else {
        // Without brackets the caret is the position of the '|', and removing the marker leaves
        // the plain text.
        state.selStart = int(text.indexOf(QLatin1Char('|')));
        text.remove(state.selStart, 1);
    }
    state.text = text;
    return state;
}

// Takes the outcome's text and selection, then types its key as the edit does (the
// clipboard keys change nothing here).
QString typed(const NumEditRules::Outcome& outcome)
{
    QString text = outcome.text;
    int caret = outcome.selStart;
    int selected = outcome.selLength;
    // Backspace deletes the selection if there is one, or else the character before the caret,
    // moving the caret back one; at position 0 with nothing selected it changes nothing.
    if (outcome.key == QChar(NumEditRules::kBackspace)) {
        if (selected > 0) {
            text.remove(caret, selected);
        } else if (caret > 0) {
            text.remove(caret - 1, 1);
            --caret;
        }
        selected = 0;
    } else if (outcome.key.unicode() >= 0x20) {
        text.replace(caret, selected, outcome.key);
        ++caret;
        selected = 0;
    }
    // A selection still left is shown in brackets; the closing one is inserted first so that caret
    // remains the index for the opening one.
    if (selected > 0)
        return text.insert(caret + selected, QLatin1Char(']')).insert(caret, QLatin1Char('['));
    return text.insert(caret, QLatin1Char('|'));
}

// One row: the state before, the key, the decimal count, the state expected after typed applies
// the outcome, and whether the edit beeps; separator only needs giving for a '.' locale.
struct KeyCase {
    const char* name;
    const char* before;
    char16_t key;
    int decimals;
    const char* after;
    bool beep;
    char separator = ',';
};

class NumEditKeyFilter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumEditKeyFilter, TypesReplacesOrRefusesTheKey)
{
    // A refused key must both beep and leave the written state as it was, so the two checks
    // together tell refusal from a key that is typed.
    const KeyCase& c = GetParam();
    const NumEditRules::Outcome outcome =
        NumEditRules::filterKey(QChar(c.key), parse(c.before, c.decimals, QLatin1Char(c.separator)));
    EXPECT_EQ(typed(outcome).toStdString(), c.after);
    EXPECT_EQ(outcome.beep, c.beep);
}

// The last argument names each generated test after its case, so the names must be unique and made
// only of letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Rules, NumEditKeyFilter,
    ::testing::Values(
        // Both '.' and ',' type the locale's separator.
        KeyCase{"dot_types_the_separator", "12|", '.', 2, "12,|", false},
        KeyCase{"comma_types_the_separator", "12|", ',', 2, "12,|", false},
        KeyCase{"comma_types_a_dot_separator", "12|", ',', 2, "12.|", false, '.'},
        // Only digits, signs, separators, Backspace and the clipboard keys.
        KeyCase{"letter_refused", "12|", 'a', 2, "12|", true}, KeyCase{"plus_refused", "12|", '+', 2, "12|", true},
        KeyCase{"enter_refused", "3|", '\r', 0, "3|", true},
        KeyCase{"select_all_key_refused", "12|", 1, 2, "12|", true},
        KeyCase{"backspace_accepted", "12|", NumEditRules::kBackspace, 2, "1|", false},
        KeyCase{"copy_accepted", "[12]", NumEditRules::kCopy, 2, "[12]", false},
        KeyCase{"paste_accepted", "12|", NumEditRules::kPaste, 2, "12|", false},
        // Nothing may go in front of the minus sign but the sign itself.
        KeyCase{"digit_before_the_sign_refused", "|-12", '5', 2, "|-12", true},
        KeyCase{"digit_after_the_sign", "-|12", '5', 2, "-5|12", false},
        KeyCase{"digit_in_front_of_a_positive_number", "|12", '5', 2, "5|12", false},
        // '-' toggles the sign and the caret stays with its digits.
        KeyCase{"minus_makes_negative", "12|3", '-', 2, "-12|3", false},
        KeyCase{"minus_makes_positive", "-12|3", '-', 2, "12|3", false},
        KeyCase{"minus_at_the_start_of_a_negative", "|-12", '-', 2, "|12", false},
        KeyCase{"minus_on_zero_changes_nothing", "0,00|", '-', 2, "0,00|", false},
        KeyCase{"minus_on_a_partial_selection_toggles", "1[23]", '-', 2, "-1|23", false},
        KeyCase{"minus_replaces_the_whole_text", "[123]", '-', 2, "-|", false},
        KeyCase{"minus_in_an_empty_edit", "|", '-', 2, "-|", false},
        // The separator.
        KeyCase{"separator_refused_without_decimals", "12|", ',', 0, "12|", true},
        KeyCase{"dot_refused_without_decimals", "12|", '.', 0, "12|", true},
        KeyCase{"separator_jumps_after_the_existing_one", "1|2,34", ',', 2, "12,|34", false},
        KeyCase{"separator_keeps_only_decimals_digits_after_it", "1|2345", ',', 2, "1,|23", false},
        KeyCase{"separator_with_few_digits_after_it", "12|3", ',', 2, "12,|3", false},
        KeyCase{"separator_replaces_the_whole_text", "[12,34]", ',', 2, ",|", false},
        // No more than `decimals` digits after the separator.
        KeyCase{"digit_after_full_decimals_refused", "1,23|", '4', 2, "1,23|", true},
        KeyCase{"digit_inside_full_decimals_replaces_the_last", "1,2|3", '5', 2, "1,25|", false},
        KeyCase{"digit_after_the_separator_of_full_decimals", "1,|23", '5', 2, "1,5|2", false},
        KeyCase{"digit_with_room_for_decimals", "1,2|", '5', 2, "1,25|", false},
        KeyCase{"digit_before_the_separator_is_free", "1|,23", '5', 2, "15|,23", false},
        KeyCase{"digit_over_selected_decimals", "1,[23]", '5', 2, "1,5|", false},
        // Backspace among full decimals deletes one digit, not two.
        KeyCase{"backspace_inside_full_decimals", "1,2|3", NumEditRules::kBackspace, 2, "1,|3", false},
        KeyCase{"backspace_after_full_decimals", "1,23|", NumEditRules::kBackspace, 2, "1,2|", false},
        KeyCase{"digits_without_decimals", "12|", '3', 0, "123|", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A text and the number that valueFromText should read from it with ',' as the decimal separator.
struct ValueCase {
    const char* name;
    const char* text;
    double value;
};

class NumEditValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumEditValue, ReadsDigitsAndTheFirstSeparator)
{
    // For "1.234.567,89" each '.' is skipped, the digits are read and the ',' acts as the point,
    // giving 1234567.89; a '-' counts only at the start, so "12-3" reads as 123.
    const double value = NumEditRules::valueFromText(QString::fromUtf8(GetParam().text), QLatin1Char(','));
    EXPECT_DOUBLE_EQ(value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, NumEditValue,
                         ::testing::Values(ValueCase{"plain", "1234,5", 1234.5},
                                           ValueCase{"thousands_separators_skipped", "1.234.567,89", 1234567.89},
                                           ValueCase{"leading_minus_negates", "-1.234,5", -1234.5},
                                           ValueCase{"minus_elsewhere_is_skipped", "12-3", 123},
                                           ValueCase{"second_separator_skipped", "1,2,3", 1.23},
                                           ValueCase{"blanks_skipped", " 12 ", 12},
                                           ValueCase{"trailing_separator", "12,", 12}, ValueCase{"empty", "", 0},
                                           ValueCase{"only_a_minus", "-", 0}, ValueCase{"no_digits", "abc", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumEditValue, MinusZeroIsNotNegative)
{
    // Only the sign is checked: a leading minus followed by nothing but zero digits must not read
    // as a value below zero.
    EXPECT_FALSE(NumEditRules::valueFromText(QStringLiteral("-0,00"), QLatin1Char(',')) < 0);
}

}  // namespace

}  // namespace zorva::framework
