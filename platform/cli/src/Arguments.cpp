/*
 * Turns a command line into an Arguments value through QCommandLineParser. parse registers
 * -h/--help, --version and the given options, lets Qt split the words, rewrites Qt's failures into
 * this layer's messages, and files each option's values under its spelling, which is its last name
 * with dashes. isSet, value and values look options up by that same spelling, so an Option answers
 * to any of its names. The number readers, requireWritableOutput and escapeControlCharacters turn
 * option text into checked values or printable messages, and throw UsageError for wrong input.
 */
#include "cli/Arguments.h"

#include "core/SafeOutputFile.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zorva::cli {
namespace {

QStringList qtNames(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names)
        list << QString::fromStdString(name);
    return list;
}

// One-letter names take one dash and longer ones two: "p" gives "-p", "param" gives "--param".
std::string dashed(const std::string& name)
{
    return (name.size() == 1 ? "-" : "--") + name;
}

// QCommandLineParser's message in this layer's words: "--seed needs a value".
std::string usageMessage(const QCommandLineParser& parser, const std::vector<std::string>& arguments)
{
    // Qt reports unknown names without their dashes, so the original words are searched to show
    // what was typed, minus any "=value". "--orders=5" becomes "unknown option --orders" and "-x"
    // stays "-x"; dashed() is used only when no word matches.
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        const std::string name = unknown.front().toStdString();
        // As written: "-xyz" and "--xyz" are both reported as "xyz".
        const auto written = std::find_if(arguments.begin(), arguments.end(), [&](const std::string& a) {
            const std::string option = a.substr(0, a.find('='));
            return option == "-" + name || option == "--" + name;
        });
        return "unknown option " + (written != arguments.end() ? written->substr(0, written->find('=')) : dashed(name));
    }
    // The pattern expects texts such as "Missing value after '--seed'." or "Unexpected value after
    // '--quiet'."; the second group keeps the option as written there, dashes included. Any other
    // error text is passed on unchanged.
    static const QRegularExpression valueProblem(QStringLiteral("^(Missing|Unexpected) value after '(.*)'\\.$"));
    const QRegularExpressionMatch match = valueProblem.match(parser.errorText());
    if (!match.hasMatch())
        return parser.errorText().toStdString();
    return match.captured(2).toStdString() +
           (match.captured(1) == QLatin1String("Missing") ? " needs a value" : " takes no value");
}

}  // namespace

std::string Option::spelling() const
{
    // The last name is the key under which parse files values, so {"p", "param"} is looked up as
    // "--param" whichever name was typed.
    return dashed(names.back());
}

Arguments Arguments::parse(const std::vector<std::string>& arguments, const std::vector<Option>& options,
                           OptionsAfterPositionals mode)
{
    QCommandLineParser parser;
    // A single-dash word is one long option: "-xyz" is the option xyz, not -x -y -z. That is why
    // usageMessage treats "-xyz" and "--xyz" alike.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // In this mode the first positional ends the options, so readCommandLine can pass a command's
    // own options, -h included, on to that command.
    if (mode == OptionsAfterPositionals::ArePositional)
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    // An empty valueName makes a switch, which refuses a value; any other valueName makes an
    // option that needs one. Descriptions are left out here because optionsHelp builds the help
    // text.
    for (const Option& option : options)
        parser.addOption(
            QCommandLineOption(qtNames(option.names), QString(), QString::fromStdString(option.valueName)));

    // QCommandLineParser::parse takes the first element as the program's name, so a placeholder
    // goes first.
    QStringList list{QStringLiteral("program")};
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    if (!parser.parse(list))
        throw UsageError(usageMessage(parser, arguments));

    Arguments parsed;
    parsed.m_help = parser.isSet(help);
    parsed.m_version = parser.isSet(version);
    for (const QString& positional : parser.positionalArguments())
        parsed.m_positionals.push_back(positional.toStdString());
    // optionNames has one entry per occurrence, under the name as written. Counting the entries
    // that match any of the option's names therefore finds repeats: "--seed 1 --seed=2" counts 2
    // and throws unless the option is repeatable.
    const QStringList written = parser.optionNames();
    for (const Option& option : options) {
        const QStringList names = qtNames(option.names);
        const auto times =
            std::count_if(written.begin(), written.end(), [&](const QString& n) { return names.contains(n); });
        if (times == 0)
            continue;
        if (times > 1 && !option.repeatable)
            throw UsageError(option.spelling() + " given twice");
        // The entry is created even for a switch, whose values stay empty; this lets isSet see a
        // switch while value still returns nullopt.
        std::vector<std::string>& values = parsed.m_given[option.spelling()];
        // Asking by one name yields the values given under every alias, in order: "-p A=1 --param
        // B=2" gives A=1, then B=2.
        for (const QString& value : parser.values(names.front()))
            values.push_back(value.toStdString());
    }
    return parsed;
}

bool Arguments::isSet(const Option& option) const
{
    return m_given.count(option.spelling()) > 0;
}

std::optional<std::string> Arguments::value(const Option& option) const
{
    // A repeated option answers with its last value; a switch, having no values, answers nullopt.
    const auto found = m_given.find(option.spelling());
    if (found == m_given.end() || found->second.empty())
        return std::nullopt;
    return found->second.back();
}

std::vector<std::string> Arguments::values(const Option& option) const
{
    const auto found = m_given.find(option.spelling());
    return found == m_given.end() ? std::vector<std::string>() : found->second;
}

void Arguments::requirePositionals(std::size_t count) const
{
    // Exactly count positionals are accepted, neither fewer nor more.
    if (m_positionals.size() != count)
        throw UsageError("expected " + std::to_string(count) + " argument(s), got " +
                         std::to_string(m_positionals.size()));
}

long long wholeNumber(std::string_view text, long long min, long long max, std::string_view what)
{
    long long value = 0;
    // from_chars accepts no leading '+' or whitespace and reports overflow as an error. The end
    // check rejects trailing text, so "1.5" fails at the '.'. Both bounds are inclusive.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw UsageError(std::string(what) + " expects a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not '" + std::string(text) + "'");
    return value;
}

unsigned long long unsignedNumber(std::string_view text, std::string_view what)
{
    unsigned long long value = 0;
    // The unsigned from_chars takes no minus sign, so "-1" fails instead of wrapping.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw UsageError(std::string(what) + " expects a whole number from 0 to 18446744073709551615, not '" +
                         std::string(text) + "'");
    return value;
}

double decimalNumber(std::string_view text, std::string_view what)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "inf" and "nan" as doubles, and isfinite then rejects them. A decimal comma
    // such as "1,5" stops the parse early and fails the end check.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw UsageError(std::string(what) + " expects a number such as 12 or -1.5, not '" + std::string(text) + "'");
    return value;
}

void requireWritableOutput(const std::string& option, const std::string& path)
{
    // Any non-empty refusal text becomes a usage error prefixed by the option's name.
    if (const std::string refusal = core::outputFileRefusal(path); !refusal.empty())
        throw UsageError(option + ": " + refusal);
}

std::string escapeControlCharacters(std::string_view text, bool oneLine)
{
    // In one-line mode, tab, newline, carriage return and backslash get backslash escapes, so the
    // output stays on one line and no escape can be mistaken for typed text; otherwise tab and
    // newline are kept as they are. Other C0 controls and DEL become \xNN, so ESC gives "\x1b".
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (oneLine && c == '\t')
            out += "\\t";
        else if (oneLine && c == '\n')
            out += "\\n";
        else if (oneLine && c == '\r')
            out += "\\r";
        else if (oneLine && c == '\\')
            out += "\\\\";
        else if (!oneLine && (c == '\t' || c == '\n'))
            out += static_cast<char>(c);
        else if (c < 0x20 || c == 0x7F)
            out += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        else if (c1) {
            const auto code = static_cast<unsigned char>(text[++i]);
            out += std::string("\\u00") + kHex[code >> 4] + kHex[code & 0xF];
        } else
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace zorva::cli
