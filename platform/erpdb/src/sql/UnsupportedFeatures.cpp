#include "UnsupportedFeatures.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <array>

namespace zorva::erpdb::sql {

namespace {

[[noreturn]] void unimplemented(const std::string& construct)
{
    throw OracleError(3001, "unimplemented feature: " + construct);
}

bool followedBy(const NodeList& level, std::size_t i, std::string_view word)
{
    return i + 1 < level.size() && isWord(level[i + 1], word);
}

bool followedByGroup(const NodeList& level, std::size_t i)
{
    return i + 1 < level.size() && level[i + 1].kind == Node::Kind::Paren;
}

// Words that mean the same construct wherever they stand.
constexpr std::array<std::string_view, 7> kUnsupportedWords = {
    "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "LOCALTIMESTAMP", "PRIOR", "SYSTIMESTAMP", "UID",
};

constexpr std::array<std::string_view, 8> kModelClauseWords = {
    "DIMENSION", "IGNORE", "KEEP", "MAIN", "PARTITION", "REFERENCE", "RETURN", "UNIQUE",
};

void checkLevel(const NodeList& level)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        const Node& node = level[i];
        if (node.kind == Node::Kind::Operator && (node.text == ":=" || node.text == "=>"))
            unimplemented(node.text == ":=" ? "PL/SQL assignment" : "named arguments");
        if (node.kind != Node::Kind::Word)
            continue;
        const bool qualified = i > 0 && level[i - 1].kind == Node::Kind::Dot;
        const std::string& w = node.text;
        if (qualified) {
            if (w == "NEXTVAL" || w == "CURRVAL")
                unimplemented("sequence " + w);
            continue;
        }
        if (std::find(kUnsupportedWords.begin(), kUnsupportedWords.end(), w) != kUnsupportedWords.end())
            unimplemented(w);
        if (w == "CONNECT" && followedBy(level, i, "BY"))
            unimplemented("CONNECT BY");
        if (w == "START" && followedBy(level, i, "WITH"))
            unimplemented("START WITH");
        if ((w == "PIVOT" || w == "UNPIVOT") && followedByGroup(level, i))
            unimplemented(w);
        if (w == "MODEL" && i + 1 < level.size() && level[i + 1].kind == Node::Kind::Word &&
            std::find(kModelClauseWords.begin(), kModelClauseWords.end(), level[i + 1].text) != kModelClauseWords.end())
            unimplemented("MODEL");
        if (w == "FOR" && followedBy(level, i, "UPDATE"))
            unimplemented("FOR UPDATE");
        if (w == "RETURNING" || (w == "RETURN" && followedBy(level, i, "INTO")))
            unimplemented("RETURNING");
        if (w == "FETCH" && (followedBy(level, i, "FIRST") || followedBy(level, i, "NEXT")))
            unimplemented("FETCH FIRST");
        if (w == "GROUPING" && followedBy(level, i, "SETS"))
            unimplemented("GROUPING SETS");
        if (w == "WITHIN" && followedBy(level, i, "GROUP"))
            unimplemented("WITHIN GROUP");
        if (w == "KEEP" && followedByGroup(level, i))
            unimplemented("KEEP");
        if ((w == "INTERVAL" || w == "TIMESTAMP") && i + 1 < level.size() && level[i + 1].kind == Node::Kind::String)
            unimplemented(w + " literals");
        if (w == "AS" && followedBy(level, i, "OF"))
            unimplemented("flashback query (AS OF)");
    }
}

}  // namespace

void rejectUnsupported(const NodeList& nodes)
{
    for (const Node& node : nodes)
        if (node.kind == Node::Kind::Paren || node.kind == Node::Kind::Case)
            rejectUnsupported(node.children);
    checkLevel(nodes);
}

}  // namespace zorva::erpdb::sql
