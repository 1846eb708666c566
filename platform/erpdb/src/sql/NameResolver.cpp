#include "NameResolver.h"

#include "BuiltinFunctions.h"
#include "ExpressionScanner.h"
#include "OracleKeywords.h"

#include "erpdb/Calendar.h"
#include "erpdb/OracleError.h"

#include <cmath>
#include <cstdio>

namespace zorva::erpdb::sql {

namespace {

// Tables that are not where the ERP keeps them: the session handoff table and the
// accounting inconsistencies are private to each session, so they live in the
// connection's temporary schema.
struct Redirect {
    std::string_view schema, table, toSchema;
};
constexpr Redirect kRedirects[] = {
    {"ZORVA", "ZORVA_SESSION", "TEMP"},
    {"ZORVA_FIS", "INCONSISTENCIA_CONTABILIZACAO", "TEMP"},
};

[[noreturn]] void invalidIdentifier(const std::vector<std::string>& parts)
{
    std::string name;
    for (const std::string& part : parts)
        name += (name.empty() ? "\"" : ".\"") + part + "\"";
    throw OracleError(904, name + ": invalid identifier");
}

// The day a DATE 'yyyy-mm-dd' literal names, checked as Oracle checks it.
CivilTime literalDay(const Node& literal)
{
    CivilTime t;
    char rest = 0;
    if (std::sscanf(literal.text.c_str(), "%4d-%2d-%2d%c", &t.year, &t.month, &t.day, &rest) != 3)
        throw OracleError(1861, "literal does not match format string");
    if (t.month < 1 || t.month > 12)
        throw OracleError(1843, "not a valid month");
    // A day that does not exist comes back from the calendar as another day.
    if (toCivil(toDateTime(t)) != t)
        throw OracleError(1847, "day of month must be between 1 and last day of month");
    return t;
}

// DATE 'yyyy-mm-dd' as a day number; the caller marks it as a date.
Node dateLiteral(const Node& literal)
{
    Node number;
    number.kind = Node::Kind::Number;
    number.text = std::to_string(std::llround(toDateTime(literalDay(literal)).days));
    number.leading = literal.leading;
    return number;
}

// DATE 'yyyy-mm-dd' for PostgreSQL: the arguments of ORA_TO_DATE('yyyy-mm-dd', 'YYYY-MM-DD').
NodeList postgresDateLiteral(const Node& literal)
{
    const CivilTime t = literalDay(literal);
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", t.year, t.month, t.day);
    return joinWithCommas(argumentList(NodeList{makeString(day)}, NodeList{makeString("YYYY-MM-DD")}));
}

bool isCallArguments(const NodeList& level, std::size_t i)
{
    return i < level.size() && level[i].kind == Node::Kind::Paren && !isOuterJoinMark(level[i]) && !level[i].columnList;
}

// A single name at `i`; returns the index after what it replaced or kept.
std::size_t resolveWord(NodeList& level, std::size_t i, Dialect dialect)
{
    Node& node = level[i];
    const bool called = isCallArguments(level, i + 1);
    if (node.text == "MINUS") {
        node.text = "EXCEPT";
    } else if (node.text == "UNIQUE" && i > 0 && isWord(level[i - 1], "SELECT")) {
        node.text = "DISTINCT";
    } else if (node.text == "DATE" && i + 1 < level.size() && level[i + 1].kind == Node::Kind::String) {
        if (dialect == Dialect::Postgres) {
            NodeList arguments = postgresDateLiteral(level[i + 1]);
            node.text = "ORA_TO_DATE";
            level[i + 1] = makeParen(std::move(arguments));
            return i + 2;
        }
        // The day number stays marked as a date, so that date minus date is days.
        Node number = dateLiteral(level[i + 1]);
        Node call = makeWord("ORA_TO_DATE");
        call.leading = node.leading + number.leading;
        number.leading.clear();
        level[i] = std::move(call);
        level[i + 1] = makeParen({std::move(number)});
        return i + 2;
    } else if ((node.text == "SYSDATE" || node.text == "USER") && !called) {
        node.text = "ORA_" + node.text;
        level.insert(level.begin() + static_cast<std::ptrdiff_t>(i) + 1, makeParen({}));
        return i + 2;
    } else if (called && !isKeyword(node.text) && !findBuiltin(node.text)) {
        if (isUnsupportedBuiltin(node.text))
            throw OracleError(3001, "unimplemented feature: function " + node.text);
        invalidIdentifier({node.text});
    }
    return i + 1;
}

// A quoted name called as a function is the function of exactly that name, as in Oracle:
// "UPPER"('a') is UPPER, "upper"('a') and "HEX"(1) are no function. It becomes the word,
// so that it meets the rewrites of its unquoted spelling; nothing else reaches SQLite.
std::size_t resolveQuotedCall(NodeList& level, std::size_t i, Dialect dialect)
{
    Node& node = level[i];
    if (findBuiltin(node.text)) {
        node.kind = Node::Kind::Word;
        return resolveWord(level, i, dialect);
    }
    if (isUnsupportedBuiltin(node.text))
        throw OracleError(3001, "unimplemented feature: function " + node.text);
    invalidIdentifier({node.text});
}

// A routine's PostgreSQL function: OWNER.PKG.PROC is OWNER.PKG__PROC, one word printed as
// a qualified name.
std::string postgresRoutineName(const std::vector<std::string>& parts)
{
    std::string name = parts.front() + ".";
    for (std::size_t i = 1; i < parts.size(); ++i)
        name += (i > 1 ? "__" : "") + parts[i];
    return name;
}

std::size_t resolveDottedName(NodeList& level, std::size_t first, std::size_t last, const RoutineLookup& isRoutine,
                              Dialect dialect)
{
    const std::vector<std::string> parts = scan::nameParts(level, first, last);
    const bool called = isCallArguments(level, last);
    const std::string name = scan::joinedName(level, first, last);
    if (isRoutine(name)) {
        std::string leading = level[first].leading;
        eraseNodes(level, first + 1, last);
        level[first] = makeWord(dialect == Dialect::Postgres ? postgresRoutineName(parts) : routineFunctionName(name));
        level[first].leading = std::move(leading);
        if (!called)
            level.insert(level.begin() + static_cast<std::ptrdiff_t>(first) + 1, makeParen({}));
        return first + 2;
    }
    if (called)
        invalidIdentifier(parts);
    if (dialect == Dialect::Postgres)
        return last;
    for (const Redirect& redirect : kRedirects)
        if (parts.size() >= 2 && parts[0] == redirect.schema && parts[1] == redirect.table)
            level[first].text = std::string(redirect.toSchema);
    return last;
}

}  // namespace

void resolveNames(NodeList& nodes, const RoutineLookup& isRoutine, Dialect dialect)
{
    forEachLevel(nodes, [&](NodeList& level) {
        std::size_t i = 0;
        while (i < level.size()) {
            if (!isNameNode(level[i]) || (i > 0 && level[i - 1].kind == Node::Kind::Dot)) {
                ++i;
                continue;
            }
            const std::size_t last = scan::dottedNameEnd(level, i);
            if (last - i > 1)
                i = resolveDottedName(level, i, last, isRoutine, dialect);
            else if (level[i].kind == Node::Kind::Word)
                i = resolveWord(level, i, dialect);
            else if (isCallArguments(level, i + 1))
                i = resolveQuotedCall(level, i, dialect);
            else
                ++i;
        }
    });
}

}  // namespace zorva::erpdb::sql
