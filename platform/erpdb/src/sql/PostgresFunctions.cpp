/*
 * Rewrites the engine's ORA_ calls into PostgreSQL text, using orafce where its functions match
 * Oracle's. A static table maps each ORA_ name to a lowering function. That function receives the
 * call's arguments split at commas and returns the replacement nodes. Small helpers build the
 * pieces: casts, parenthesised operands, numeric and integer coercions, and a NULL for empty text.
 * lowerEngineCalls walks each level in three steps. It first types signed NULLs, then rewrites
 * DECODE's IS, then replaces each matching call in place. After a replacement it continues behind
 * the new nodes.
 */
#include "PostgresFunctions.h"

#include "ExpressionTypes.h"
#include "OracleKeywords.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <functional>
#include <map>

namespace zorva::erpdb::sql {

namespace {

using Arguments = std::vector<NodeList>;

// ORA-03001 with the construct's name appended to the message.
[[noreturn]] void unimplemented(const std::string& construct)
{
    throw OracleError(3001, "unimplemented feature: " + construct);
}

// PostgreSQL text: a word the printer writes as it is.
Node raw(std::string text)
{
    return makeWord(std::move(text));
}

// A numeric literal node whose text is written out exactly as given.
Node number(std::string text)
{
    Node node;
    node.kind = Node::Kind::Number;
    node.text = std::move(text);
    return node;
}

NodeList call(const std::string& name, Arguments arguments)
{
    return makeCall(name, std::move(arguments));
}

// Builds one argument from each list passed, in order, through argumentList.
template <typename... Lists>
NodeList call(const std::string& name, Lists&&... lists)
{
    return makeCall(name, argumentList(std::forward<Lists>(lists)...));
}

// An operand that binds as one: a single node, or a call.
NodeList grouped(NodeList operand)
{
    // A call here means a word followed directly by its parenthesis, as in f(x). Anything else
    // longer than one node is wrapped, so "a + b" becomes (a + b) before an operator is placed
    // next to it.
    const bool call =
        operand.size() == 2 && operand[0].kind == Node::Kind::Word && operand[1].kind == Node::Kind::Paren;
    if (operand.size() == 1 || call)
        return operand;
    return {makeParen(std::move(operand))};
}

// Produces the word cast followed by a parenthesis holding "operand AS type". Because the operand
// sits alone inside that parenthesis, it needs no grouping of its own.
NodeList cast(NodeList operand, const std::string& type)
{
    operand.push_back(makeWord("AS"));
    operand.push_back(raw(type));
    return {raw("cast"), makeParen(std::move(operand))};
}

bool isOne(const NodeList& operand, Node::Kind kind)
{
    return operand.size() == 1 && operand.front().kind == kind;
}

// Digits only: "12" qualifies, while "1.5" and "1e3" do not and so get cast.
bool isWholeNumber(const NodeList& operand)
{
    return isOne(operand, Node::Kind::Number) && std::all_of(operand.front().text.begin(), operand.front().text.end(),
                                                             [](char c) { return c >= '0' && c <= '9'; });
}

// A number argument: PostgreSQL's numeric functions take numeric, not text or float.
NodeList numeric(NodeList operand)
{
    // Any number literal is kept as written, including a fractional one, since PostgreSQL already
    // types it as numeric.
    return isOne(operand, Node::Kind::Number) ? operand : cast(std::move(operand), "numeric");
}

// A count or position: Oracle cuts the fraction off.
NodeList integer(NodeList operand)
{
    // Example: 3 stays 3. The literal 2.7 becomes cast(trunc(2.7) AS integer), which gives 2. A
    // column x becomes cast(trunc(cast(x AS numeric)) AS integer).
    if (isWholeNumber(operand))
        return operand;
    return cast(call("trunc", numeric(std::move(operand))), "integer");
}

bool isNull(const NodeList& operand)
{
    return operand.size() == 1 && isWord(operand.front(), "NULL");
}

// A date argument: a bind variable or NULL is read as a timestamp.
NodeList date(NodeList operand)
{
    // Only a lone bind variable or NULL has no type of its own. Any other expression is left
    // untouched.
    const bool untyped = isOne(operand, Node::Kind::Parameter) || isNull(operand);
    return untyped ? cast(std::move(operand), "timestamp(0)") : operand;
}

// Oracle has no empty text: a text function's empty result is NULL.
NodeList textResult(NodeList value)
{
    // nullif(value, ''), so an empty string from PostgreSQL reads as Oracle's NULL.
    return call("nullif", std::move(value), NodeList{makeString("")});
}

// A number as Oracle writes it: no trailing zeros (orafce's to_char), no zero before the
// decimal point.
NodeList numberText(NodeList operand)
{
    // The patterns are anchored at the start of the text. For example, "0.5" becomes ".5" and
    // "-0.5" becomes "-.5", while "10.5" is unchanged.
    NodeList text = call("oracle.to_char", cast(std::move(operand), "numeric"));
    text = call("regexp_replace", std::move(text), NodeList{makeString("^0[.]")}, NodeList{makeString(".")});
    return call("regexp_replace", std::move(text), NodeList{makeString("^-0[.]")}, NodeList{makeString("-.")});
}

// Whether a TO_CHAR format writes a date rather than a number.
bool isDateFormat(const NodeList& format)
{
    // A format that is not a single text literal is read as a number format.
    if (!isOne(format, Node::Kind::String))
        return false;
    std::string upper = format.front().text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    // Matched anywhere in the upper-cased format, so 'yyyy-mm-dd' counts as a date format while
    // '999.99' does not.
    for (const char* element : {"YY", "MM", "DD", "HH", "MI", "SS", "MON", "DAY", "Q", "WW", "IW", "J"})
        if (upper.find(element) != std::string::npos)
            return true;
    return false;
}

// A bind variable where text is needed is text: its value comes as text (a date bound there
// is refused when the statement runs, as on the embedded engine); the server cannot guess
// its type inside concat() or read it as a number.
Arguments bindsAsText(Arguments a)
{
    for (NodeList& argument : a)
        if (isOne(argument, Node::Kind::Parameter))
            argument = cast(std::move(argument), "text");
    return a;
}

NodeList toChar(Arguments a)
{
    // A lone bind variable is cast to text. Its bound value already arrives as text, so this
    // returns it unchanged.
    if (a.size() == 1 && isOne(a[0], Node::Kind::Parameter))
        return bindsAsText(std::move(a))[0];
    // A single non-bind argument is written as Oracle's number text.
    if (a.size() == 1)
        return numberText(std::move(a[0]));
    // With a format given, a bind variable takes its type from that format: timestamp(0) for a
    // date format, numeric otherwise.
    if (isOne(a[0], Node::Kind::Parameter))
        a[0] = cast(std::move(a[0]), isDateFormat(a[1]) ? "timestamp(0)" : "numeric");
    return call("to_char", std::move(a));
}

NodeList toDate(Arguments a)
{
    // A lone bind variable becomes a timestamp directly, with no format applied.
    if (a.size() == 1 && isOne(a[0], Node::Kind::Parameter))
        return cast(std::move(a[0]), "timestamp(0)");
    // One argument gets the default date format as its second argument, so orafce's to_date always
    // receives a format.
    if (a.size() == 1)
        a.push_back({makeString(kDefaultDateFormat)});
    return call("oracle.to_date", std::move(a));
}

// TRUNC or ROUND of a number: PostgreSQL's numeric one rounds half away from zero, as Oracle.
NodeList numberFunction(const std::string& name, Arguments a)
{
    // Reads a[0] unconditionally; the optional second argument is the number of decimal places,
    // cut to an integer.
    a[0] = numeric(std::move(a[0]));
    if (a.size() > 1)
        a[1] = integer(std::move(a[1]));
    return call(name, std::move(a));
}

// TRUNC or ROUND of a date: orafce's, whose formats are Oracle's.
NodeList dateFunction(const std::string& name, Arguments a)
{
    // Only the date is coerced; the format argument, if any, is passed to orafce unchanged.
    a[0] = date(std::move(a[0]));
    return call("oracle." + name, std::move(a));
}

// LPAD and RPAD: orafce's, which count display width as Oracle does.
NodeList pad(const std::string& function, Arguments a)
{
    // The length argument is cut to an integer. An empty padded result becomes NULL.
    a[1] = integer(std::move(a[1]));
    return textResult(call(function, std::move(a)));
}

// Oracle's MONTHS_BETWEEN, with the time of day (orafce's drops it): whole months when
// both days are the same day of the month or both the last, else the difference of the
// days and times counted in months of 31 days. A subquery takes each date once.
NodeList monthsBetween(Arguments a)
{
    // The difference in calendar months. For example, l in March 2024 and r in February 2024 gives
    // 12 * 0 + 3 - 2 = 1.
    const char* const months = "12 * (extract(year FROM l) - extract(year FROM r)) + extract(month FROM l) - "
                               "extract(month FROM r)";
    const std::string body =
        std::string("WHEN extract(day FROM l) = extract(day FROM r) OR (date_trunc('day', l) = "
                    "date_trunc('day', oracle.last_day(l)) AND date_trunc('day', r) = "
                    "date_trunc('day', oracle.last_day(r))) THEN ") +
        months + " ELSE " + months +
        " + (extract(epoch FROM l - date_trunc('month', l)) - extract(epoch FROM r - date_trunc('month', r))) / "
        "2678400";
    NodeList dates = cast(date(std::move(a[0])), "timestamp");
    dates.insert(dates.end(), {makeWord("AS"), raw("l"), makeComma()});
    const NodeList earlier = cast(date(std::move(a[1])), "timestamp");
    dates.insert(dates.end(), earlier.begin(), earlier.end());
    dates.insert(dates.end(), {makeWord("AS"), raw("r")});
    // The inner list becomes "SELECT cast(l) AS l, cast(r) AS r". The outer query reads the CASE
    // from that derived table, named "months between", so each date expression appears once.
    dates.insert(dates.begin(), makeWord("SELECT"));
    return {makeParen({makeWord("SELECT"), makeCase({raw(body)}), makeWord("FROM"), makeParen(std::move(dates)),
                       makeQuoted("months between")})};
}

// ROWNUM's limit from pairs of comparison and value (see RownumRewriter): the rows that
// pass each comparison, as Oracle numbers them, the fewest of them; none for NULL.
NodeList rownumLimit(Arguments a)
{
    // The count used when a comparison lets every row through.
    const auto all = [] { return NodeList{number("9000000000000000000")}; };
    Arguments counts;
    // The arguments come in pairs of comparison and value, and the loop reads only whole pairs.
    // The comparison must be a single node whose text is the operator.
    for (std::size_t i = 0; i + 1 < a.size(); i += 2) {
        const std::string op = a[i].front().text;
        const NodeList value = grouped(numeric(std::move(a[i + 1])));
        const auto with = [&](std::initializer_list<Node> nodes) {
            NodeList list = value;
            list.insert(list.end(), nodes);
            return list;
        };
        NodeList when, then, otherwise;
        // ROWNUM <= 3.5 passes rows 1 to 3, giving floor(3.5) = 3. A negative value passes none.
        if (op == "<=") {
            when = with({makeOperator(">="), number("0")});
            then = call("floor", value);
            otherwise = {number("0")};
        } else if (op == "<") {
            when = with({makeOperator(">="), number("1")});
            then = call("ceil", value);
            then.insert(then.end(), {makeOperator("-"), number("1")});
            otherwise = {number("0")};
        } else if (op == "=") {
            when = with({makeOperator("="), number("1")});
            then = {number("1")};
            otherwise = {number("0")};
        } else if (op == ">=" || op == ">") {
            when = with({makeOperator(op == ">=" ? "<=" : "<"), number("1")});
            then = all();
            otherwise = {number("0")};
        } else {  // <>: the rows before the one it skips
            // For a whole v of at least 1, rows 1 to v - 1 pass. For example, ROWNUM <> 4 gives 3.
            // A fractional or non-positive v skips no row, so every row passes.
            when = with({makeOperator(">="), number("1"), makeWord("AND")});
            when.insert(when.end(), value.begin(), value.end());
            when.push_back(makeOperator("="));
            const NodeList floor = call("floor", value);
            when.insert(when.end(), floor.begin(), floor.end());
            then = with({makeOperator("-"), number("1")});
            otherwise = all();
        }
        // The finished CASE reads: WHEN value IS NULL THEN 0 WHEN <condition> THEN <count> ELSE
        // <otherwise>. A NULL value therefore passes no rows.
        NodeList body = with({makeWord("IS"), makeWord("NULL"), makeWord("THEN"), number("0"), makeWord("WHEN")});
        body.insert(body.begin(), makeWord("WHEN"));
        for (NodeList* part : {&when, &then, &otherwise}) {
            body.insert(body.end(), part->begin(), part->end());
            if (part != &otherwise)
                body.push_back(makeWord(part == &when ? "THEN" : "ELSE"));
        }
        counts.push_back({makeCase(std::move(body))});
    }
    // least() of the per-comparison counts gives the tightest limit. For example, ROWNUM <= 5 AND
    // ROWNUM < 3 gives least(5, 2) = 2. The result is cast to bigint, which can hold the all-rows
    // count.
    return cast(counts.size() == 1 ? std::move(counts.front()) : call("least", std::move(counts)), "bigint");
}

// The scalar GREATEST and LEAST: NULL when any argument is, as in Oracle.
NodeList scalarExtreme(const std::string& name, Arguments a)
{
    // Builds: CASE WHEN a IS NULL OR b IS NULL ... THEN NULL ELSE greatest(a, b, ...).
    // PostgreSQL's own greatest and least skip NULL arguments, so the explicit test is needed.
    NodeList body{makeWord("WHEN")};
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i > 0)
            body.push_back(makeWord("OR"));
        // Each argument is copied into the NULL test and then moved into the call, so its text
        // appears twice.
        const NodeList operand = grouped(a[i]);
        body.insert(body.end(), operand.begin(), operand.end());
        body.insert(body.end(), {makeWord("IS"), makeWord("NULL")});
    }
    body.insert(body.end(), {makeWord("THEN"), makeWord("NULL"), makeWord("ELSE")});
    const NodeList value = call(name, std::move(a));
    body.insert(body.end(), value.begin(), value.end());
    return {makeCase(std::move(body))};
}

using Lowering = std::function<NodeList(Arguments)>;

const std::map<std::string, Lowering, std::less<>>& lowerings()
{
    // Built once, on the first call, and shared afterwards. Each entry receives the arguments
    // split at commas and returns the full replacement for the call name and its parenthesis.
    static const std::map<std::string, Lowering, std::less<>> table = {
        {"ORA_DIV",
         [](Arguments a) {
             // Casting the dividend makes the division numeric, so 7 / 2 gives 3.5 rather than
             // PostgreSQL's integer result of 3.
             NodeList division = cast(std::move(a[0]), "numeric");
             division.push_back(makeOperator("/"));
             const NodeList divisor = grouped(std::move(a[1]));
             division.insert(division.end(), divisor.begin(), divisor.end());
             return NodeList{makeParen(std::move(division))};
         }},
        {"ORA_NZ", [](Arguments a) { return grouped(std::move(a[0])); }},
        {"ORA_CONCAT", [](Arguments a) { return textResult(call("concat", bindsAsText(std::move(a)))); }},
        {"ORA_NUMBER_TEXT", [](Arguments a) { return numberText(std::move(a[0])); }},
        {"ORA_NUMBER_OF", [](Arguments a) { return cast(std::move(a[0]), "numeric"); }},
        {"ORA_TO_CHAR", toChar},
        {"ORA_TO_DATE", toDate},
        {"ORA_TO_NUMBER",
         [](Arguments a) {
             if (a.size() > 1)
                 unimplemented("TO_NUMBER with a format");
             return cast(std::move(a[0]), "numeric");
         }},
        {"ORA_SYSDATE",
         [](Arguments) {
             // statement_timestamp() truncated to whole seconds, so every SYSDATE in one statement
             // reads the same value.
             return cast(call("date_trunc", NodeList{makeString("second")}, call("statement_timestamp", Arguments{})),
                         "timestamp(0)");
         }},
        {"ORA_USER", [](Arguments) { return call("upper", NodeList{raw("session_user")}); }},
        {"ORA_EXTRACT",
         [](Arguments a) {
             // Every value here is a DATE, which has no time fields for Oracle.
             const std::string& field = a[0].front().text;
             // The field arrives as a single word in upper case. Any field other than YEAR, MONTH
             // or DAY is refused.
             if (field != "YEAR" && field != "MONTH" && field != "DAY")
                 throw OracleError(30076, "invalid extract field for extract source");
             NodeList inside{makeWord(field), makeWord("FROM")};
             const NodeList value = date(std::move(a[1]));
             inside.insert(inside.end(), value.begin(), value.end());
             return NodeList{raw("extract"), makeParen(std::move(inside))};
         }},
        {"ORA_ROWNUM_LIMIT", rownumLimit},
        {"ORA_ADD_DAYS",
         [](Arguments a) {
             NodeList sum = grouped(std::move(a[0]));
             sum.push_back(makeOperator("+"));
             const NodeList days = grouped(std::move(a[1]));
             sum.insert(sum.end(), days.begin(), days.end());
             // Builds (d) + (n) * interval '1 day'. For example, adding 1.5 adds 36 hours, and the
             // cast to timestamp(0) rounds the result to seconds.
             sum.insert(sum.end(), {makeOperator("*"), raw("interval"), makeString("1 day")});
             return cast(std::move(sum), "timestamp(0)");
         }},
        {"ORA_DAYS_BETWEEN",
         [](Arguments a) {
             // Builds extract(epoch FROM (l) - (r)) / 86400. For example, two values 36 hours
             // apart give 1.5.
             NodeList inside{raw("epoch"), makeWord("FROM")};
             const NodeList later = grouped(std::move(a[0]));
             const NodeList earlier = grouped(std::move(a[1]));
             inside.insert(inside.end(), later.begin(), later.end());
             inside.push_back(makeOperator("-"));
             inside.insert(inside.end(), earlier.begin(), earlier.end());
             return NodeList{
                 makeParen({raw("extract"), makeParen(std::move(inside)), makeOperator("/"), number("86400")})};
         }},
        {"ORA_TRUNC", [](Arguments a) { return numberFunction("trunc", std::move(a)); }},
        {"ORA_ROUND", [](Arguments a) { return numberFunction("round", std::move(a)); }},
        {"ORA_TRUNC_DATE", [](Arguments a) { return dateFunction("trunc", std::move(a)); }},
        {"ORA_ROUND_DATE", [](Arguments a) { return dateFunction("round", std::move(a)); }},
        {"ORA_ADD_MONTHS",
         [](Arguments a) { return call("oracle.add_months", date(std::move(a[0])), integer(std::move(a[1]))); }},
        {"ORA_LAST_DAY", [](Arguments a) { return call("oracle.last_day", date(std::move(a[0]))); }},
        {"ORA_MONTHS_BETWEEN", monthsBetween},
        {"ORA_NEXT_DAY", [](Arguments a) { return call("oracle.next_day", date(std::move(a[0])), std::move(a[1])); }},
        {"ORA_ASCII", [](Arguments a) { return call("ascii", std::move(a)); }},
        {"ORA_CEIL", [](Arguments a) { return call("ceil", numeric(std::move(a[0]))); }},
        {"ORA_FLOOR", [](Arguments a) { return call("floor", numeric(std::move(a[0]))); }},
        {"ORA_SIGN", [](Arguments a) { return call("sign", numeric(std::move(a[0]))); }},
        {"ORA_MOD", [](Arguments a) { return call("oracle.mod", numeric(std::move(a[0])), numeric(std::move(a[1]))); }},
        {"ORA_CHR", [](Arguments a) { return call("chr", integer(std::move(a[0]))); }},
        {"ORA_INITCAP", [](Arguments a) { return call("initcap", std::move(a)); }},
        {"ORA_LOWER", [](Arguments a) { return call("lower", std::move(a)); }},
        {"ORA_UPPER", [](Arguments a) { return call("upper", std::move(a)); }},
        {"ORA_LENGTH", [](Arguments a) { return call("length", std::move(a)); }},
        {"ORA_INSTR",
         [](Arguments a) {
             // Arguments from the third onward, the start position and the occurrence, are cut to
             // integers.
             for (std::size_t i = 2; i < a.size(); ++i)
                 a[i] = integer(std::move(a[i]));
             return call("oracle.instr", std::move(a));
         }},
        {"ORA_SUBSTR",
         [](Arguments a) {
             // Arguments from the second onward, the position and the length, are cut to integers.
             // An empty substring becomes NULL.
             for (std::size_t i = 1; i < a.size(); ++i)
                 a[i] = integer(std::move(a[i]));
             return textResult(call("oracle.substr", std::move(a)));
         }},
        {"ORA_LPAD", [](Arguments a) { return pad("oracle.lpad", std::move(a)); }},
        {"ORA_RPAD", [](Arguments a) { return pad("oracle.rpad", std::move(a)); }},
        {"ORA_LTRIM", [](Arguments a) { return textResult(call("ltrim", std::move(a))); }},
        {"ORA_RTRIM", [](Arguments a) { return textResult(call("rtrim", std::move(a))); }},
        {"ORA_TRIM", [](Arguments a) { return textResult(call("btrim", std::move(a))); }},
        {"ORA_TRANSLATE", [](Arguments a) { return textResult(call("translate", std::move(a))); }},
        {"ORA_REPLACE",
         [](Arguments a) {
             // Oracle removes the searched text when the replacement is NULL, and leaves
             // the text as it is when the searched text is.
             NodeList subject = a[0];
             // A missing replacement is treated as NULL and then coalesced to '', so REPLACE('ab',
             // 'b') gives replace('ab', 'b', '') = 'a'.
             NodeList replacement = a.size() > 2 ? std::move(a[2]) : NodeList{makeWord("NULL")};
             NodeList replaced = call("replace", std::move(a[0]), std::move(a[1]),
                                      call("coalesce", std::move(replacement), NodeList{makeString("")}));
             // A NULL search text makes replace() return NULL, so coalesce falls back to the
             // subject copied before a[0] was moved.
             return textResult(call("coalesce", std::move(replaced), std::move(subject)));
         }},
    };
    return table;
}

// Replaces the call at [i, i + 2); returns the index after the replacement.
std::size_t replaceCall(NodeList& level, std::size_t i, NodeList replacement)
{
    // The call name's leading text moves onto the first new node, so comments and spacing before
    // the call survive the rewrite.
    replacement.front().leading = level[i].leading + replacement.front().leading;
    const std::size_t size = replacement.size();
    replaceNodes(level, i, i + 2, std::move(replacement));
    // Example: a call at index 4 replaced by three nodes returns 7, the first index after the
    // replacement.
    return i + size;
}

std::size_t lowerCall(NodeList& level, std::size_t i)
{
    const std::string& name = level[i].text;
    const auto lowering = lowerings().find(name);
    // MIN or MAX with more than one comma-separated part is the scalar form. With one argument the
    // aggregate is left unchanged.
    const bool scalarExtremum = (name == "MAX" || name == "MIN") && countParts(level[i + 1].children) > 1;
    if (lowering == lowerings().end() && !scalarExtremum)
        return i + 1;
    Arguments arguments = splitAtCommas(std::move(level[i + 1].children));
    if (scalarExtremum)
        return replaceCall(level, i, scalarExtreme(name == "MAX" ? "greatest" : "least", std::move(arguments)));
    return replaceCall(level, i, lowering->second(std::move(arguments)));
}

// DECODE's "WHEN subject IS search": equal, or both NULL.
std::size_t lowerNullSafeEquality(NodeList& level, std::size_t i)
{
    // IS NULL and IS NOT ... are left unchanged. Any other IS X becomes IS NOT DISTINCT FROM X,
    // which also holds when both sides are NULL.
    if (i + 1 >= level.size() || isWord(level[i + 1], "NULL") || isWord(level[i + 1], "NOT"))
        return i + 1;
    const Node words[] = {makeWord("NOT"), makeWord("DISTINCT"), makeWord("FROM")};
    level.insert(level.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::begin(words), std::end(words));
    // Skips the inserted words, landing on the operand that follows them.
    return i + 4;
}

// A sign before NULL: PostgreSQL cannot tell which type's minus is meant.
void typeSignedNull(NodeList& level)
{
    // Starts at 1 because the sign must come before NULL. For example, "- NULL" becomes "-
    // cast(NULL AS numeric)". The index then moves on to the inserted cast word.
    for (std::size_t i = 1; i < level.size(); ++i)
        if (isWord(level[i], "NULL") && (isOperator(level[i - 1], "-") || isOperator(level[i - 1], "+"))) {
            NodeList typed = cast({makeWord("NULL")}, "numeric");
            typed.front().leading = level[i].leading;
            replaceNodes(level, i, i + 1, std::move(typed));
        }
}

}  // namespace

void lowerEngineCalls(NodeList& nodes)
{
    forEachLevel(nodes, [](NodeList& level) {
        // Runs over the whole level before any call is rewritten, so it sees only the signs
        // written in the statement.
        typeSignedNull(level);
        std::size_t i = 0;
        while (i < level.size()) {
            const Node& node = level[i];
            // A word after a dot is a column or member name, so it is treated neither as IS nor as
            // a function call.
            const bool qualified = i > 0 && level[i - 1].kind == Node::Kind::Dot;
            if (isWord(node, "IS") && !qualified) {
                i = lowerNullSafeEquality(level, i);
                continue;
            }
            // A parenthesis that is a column list, as in INSERT INTO t (a, b), is not a call's
            // argument list.
            const bool called = node.kind == Node::Kind::Word && !qualified && i + 1 < level.size() &&
                                level[i + 1].kind == Node::Kind::Paren && !level[i + 1].columnList;
            i = called ? lowerCall(level, i) : i + 1;
        }
    });
}

}  // namespace zorva::erpdb::sql
