#include "FunctionRewriter.h"

#include "BuiltinFunctions.h"
#include "OracleKeywords.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace zorva::erpdb::sql {

namespace {

// Functions that run as an ORA_* function of the same name and arguments.
constexpr std::array<std::string_view, 26> kLibraryFunctions = {
    "ADD_MONTHS", "ASCII", "CEIL",   "CHR",     "CONCAT",    "FLOOR",          "INITCAP",  "INSTR",   "LAST_DAY",
    "LENGTH",     "LOWER", "LPAD",   "LTRIM",   "MOD",       "MONTHS_BETWEEN", "NEXT_DAY", "REPLACE", "RPAD",
    "RTRIM",      "SIGN",  "SUBSTR", "TO_DATE", "TO_NUMBER", "TRANSLATE",      "TRIM",     "UPPER",
};

NodeList wrapped(const NodeList& operand)
{
    if (operand.size() == 1)
        return operand;
    return {makeParen(operand)};
}

void append(NodeList& to, const NodeList& nodes)
{
    to.insert(to.end(), nodes.begin(), nodes.end());
}

Node decode(const std::vector<NodeList>& args)
{
    NodeList body;
    const NodeList subject = wrapped(args[0]);
    std::size_t i = 1;
    for (; i + 1 < args.size(); i += 2) {
        body.push_back(makeWord("WHEN"));
        append(body, subject);
        body.push_back(makeWord("IS"));
        append(body, wrapped(args[i]));
        body.push_back(makeWord("THEN"));
        append(body, wrapped(args[i + 1]));
    }
    if (i < args.size()) {
        body.push_back(makeWord("ELSE"));
        append(body, wrapped(args[i]));
    }
    return makeCase(std::move(body));
}

Node nvl2(const std::vector<NodeList>& args)
{
    NodeList body{makeWord("WHEN")};
    append(body, wrapped(args[0]));
    append(body, {makeWord("IS"), makeWord("NOT"), makeWord("NULL"), makeWord("THEN")});
    append(body, wrapped(args[1]));
    body.push_back(makeWord("ELSE"));
    append(body, wrapped(args[2]));
    return makeCase(std::move(body));
}

// The date or the number form of TRUNC and ROUND where the typing pass left the call (its
// argument not known to be a date): a format text asks for the date form.
std::string truncOrRound(const std::string& name, const NodeList& arguments)
{
    const std::size_t comma = firstPartEnd(arguments);
    const bool formatText = comma + 2 == arguments.size() && arguments.back().kind == Node::Kind::String;
    return "ORA_" + name + (formatText ? "_DATE" : "");
}

// Replaces the call at [i, i + 2) with `replacement`, keeping the comments before it.
std::size_t replaceCall(NodeList& level, std::size_t i, NodeList replacement)
{
    replacement.front().leading = level[i].leading + replacement.front().leading;
    const std::size_t size = replacement.size();
    replaceNodes(level, i, i + 2, std::move(replacement));
    return i + size;
}

// EXTRACT(field FROM date) as ORA_EXTRACT('FIELD', date).
NodeList extract(NodeList arguments)
{
    if (arguments.size() < 3 || arguments[0].kind != Node::Kind::Word || !isWord(arguments[1], "FROM"))
        throw OracleError(907, "missing right parenthesis");
    const std::string field = arguments[0].text;
    arguments.erase(arguments.begin(), arguments.begin() + 2);
    return makeCall("ORA_EXTRACT", argumentList(NodeList{makeString(field)}, std::move(arguments)));
}

// SQLite takes at most 127 arguments to a function: a longer list of GREATEST, LEAST or
// COALESCE nests calls of the same function, whose result the longer list has alike.
void nestLongArgumentList(const std::string& name, NodeList& arguments)
{
    constexpr std::size_t kMaxArguments = 100;
    std::vector<NodeList> parts = splitAtCommas(std::move(arguments));
    while (parts.size() > kMaxArguments) {
        std::vector<NodeList> first(std::make_move_iterator(parts.begin()),
                                    std::make_move_iterator(parts.begin() + kMaxArguments));
        NodeList call = makeCall(name, std::move(first));
        parts.erase(parts.begin(), parts.begin() + kMaxArguments - 1);
        parts.front() = std::move(call);
    }
    arguments = joinWithCommas(std::move(parts));
}

std::size_t rewriteCall(NodeList& level, std::size_t i, const BuiltinFunction& function)
{
    Node& name = level[i];
    NodeList& arguments = level[i + 1].children;
    const int count = static_cast<int>(countParts(arguments));
    if (name.text == "TRANSLATE" && count == 1 &&
        std::any_of(arguments.begin(), arguments.end(), [](const Node& n) { return isWord(n, "USING"); }))
        throw OracleError(3001, "unimplemented feature: TRANSLATE ... USING");
    if (count < function.minArguments || (function.maxArguments >= 0 && count > function.maxArguments))
        throw OracleError(909, "invalid number of arguments");

    // Calls that are replaced whole take their arguments apart; the others keep them.
    const std::string& fn = name.text;
    if (fn == "DECODE")
        return replaceCall(level, i, {decode(splitAtCommas(std::move(arguments)))});
    if (fn == "EXTRACT")
        return replaceCall(level, i, extract(std::move(arguments)));
    if (fn == "NVL2")
        return replaceCall(level, i, {nvl2(splitAtCommas(std::move(arguments)))});
    if ((fn == "GREATEST" || fn == "LEAST") && count == 1)
        return replaceCall(level, i, {makeParen(std::move(arguments))});
    if (fn == "TRIM" &&
        std::any_of(arguments.begin(), arguments.end(), [](const Node& n) { return isWord(n, "FROM"); }))
        throw OracleError(3001, "unimplemented feature: TRIM with LEADING, TRAILING, BOTH or FROM");

    if (fn == "NVL")
        name.text = "COALESCE";
    else if (fn == "GREATEST")
        name.text = "MAX";
    else if (fn == "LEAST")
        name.text = "MIN";
    else if (fn == "TRUNC" || fn == "ROUND")
        name.text = truncOrRound(fn, arguments);
    else if (fn == "TO_CHAR" ||
             std::find(kLibraryFunctions.begin(), kLibraryFunctions.end(), fn) != kLibraryFunctions.end())
        name.text = "ORA_" + fn;
    if (name.text == "MAX" || name.text == "MIN" || name.text == "COALESCE")
        nestLongArgumentList(name.text, arguments);
    return i + 2;
}

}  // namespace

void rewriteFunctions(NodeList& nodes)
{
    forEachLevel(nodes, [](NodeList& level) {
        std::size_t i = 0;
        while (i + 1 < level.size()) {
            const Node& node = level[i];
            const bool call = node.kind == Node::Kind::Word && !isKeyword(node.text) &&
                              level[i + 1].kind == Node::Kind::Paren && !level[i + 1].columnList &&
                              !(i > 0 && level[i - 1].kind == Node::Kind::Dot);
            const auto function = call ? findBuiltin(node.text) : std::nullopt;
            i = function ? rewriteCall(level, i, *function) : i + 1;
        }
    });
}

}  // namespace zorva::erpdb::sql
