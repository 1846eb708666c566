/*
 * Rejects PostgreSQL-only syntax and catalogue names before a statement reaches the server,
 * raising the OracleError that Oracle gives for the same text. It walks every nesting level of the
 * node tree and checks each name node in order. It then checks each query block's table references
 * for unqualified PG_ tables. Nothing is rewritten; the first match throws and ends the check.
 */
#include "PostgresDialect.h"

#include "AsciiCase.h"
#include "OracleKeywords.h"
#include "QueryBlock.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <array>

namespace zorva::erpdb::sql {

namespace {

// Compared against the upper-cased name, and only where the name has no dot before it but has one
// after it, so that a column called PUBLIC is still allowed.
constexpr std::array<std::string_view, 5> kCatalogueSchemas = {
    "INFORMATION_SCHEMA", "PG_CATALOG", "PG_TOAST", "PG_TEMP", "PUBLIC",
};

// Words PostgreSQL reads as values where Oracle sees an unknown column.
constexpr std::array<std::string_view, 8> kServerValues = {
    "CURRENT_CATALOG", "CURRENT_ROLE", "CURRENT_SCHEMA", "CURRENT_USER", "FALSE", "LOCALTIME", "SESSION_USER", "TRUE",
};

// Exact comparison; callers upper-case the word first.
template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, const std::string& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

// False at the end of the level, so a trailing word never reads past the list.
bool followedBy(const NodeList& level, std::size_t i, std::string_view word)
{
    return i + 1 < level.size() && isWord(level[i + 1], word);
}

[[noreturn]] void notProperlyEnded()
{
    throw OracleError(933, "SQL command not properly ended");
}

// The schema check comes first and also covers quoted names, so "public".T is refused as well. The
// later checks apply only to bare words with no dot before them. For example, PUBLIC.T gives
// ORA-00942, while X.PUBLIC.T passes because PUBLIC is qualified there.
void checkName(const NodeList& level, std::size_t i)
{
    const Node& node = level[i];
    const bool qualified = i > 0 && level[i - 1].kind == Node::Kind::Dot;
    const bool qualifies = i + 1 < level.size() && level[i + 1].kind == Node::Kind::Dot;
    const std::string name = upperAscii(node.text);
    if (!qualified && qualifies && listed(kCatalogueSchemas, name))
        throw OracleError(942, "table or view does not exist");
    if (node.kind != Node::Kind::Word || qualified)
        return;
    // A following parenthesis makes the word a call, so CURRENT_USER(...) is left to fail or pass
    // elsewhere rather than being refused as a value.
    const bool called = i + 1 < level.size() && level[i + 1].kind == Node::Kind::Paren;
    if (!qualifies && !called && listed(kServerValues, name))
        throw OracleError(904, "\"" + name + "\": invalid identifier");
    if (name == "ILIKE" || (name == "SIMILAR" && followedBy(level, i, "TO")))
        throw OracleError(920, "invalid relational operator");
    // PostgreSQL's typed literals: a type name, or E, B, X, before a text literal.
    if (i + 1 < level.size() && level[i + 1].kind == Node::Kind::String && isOperandName(node) && name != "DATE")
        notProperlyEnded();
    if (name == "FILTER" && called && !level[i + 1].children.empty() && isWord(level[i + 1].children[0], "WHERE"))
        notProperlyEnded();
    if (name == "TABLESAMPLE")
        notProperlyEnded();
    if (name == "DISTINCT" && followedBy(level, i, "ON"))
        throw OracleError(936, "missing expression");
    if (name == "FROM" && followedBy(level, i, "ONLY"))
        throw OracleError(903, "invalid table name");
    if (name == "LATERAL" && i + 1 < level.size() && isSubquery(level[i + 1]))
        throw OracleError(3001, "unimplemented feature: LATERAL");
    // Looks only at whether this level starts with DELETE. Any USING word on the same level as a
    // DELETE counts, but a USING nested inside parentheses does not.
    if (name == "USING" && !level.empty() && isWord(level[0], "DELETE"))
        notProperlyEnded();
}

// PostgreSQL's catalogue tables, found on its search path without a schema.
void rejectCatalogueTables(const NodeList& level)
{
    for (const QueryBlock& block : findQueryBlocks(level))
        for (const TableReference& table : tableReferences(level, block)) {
            const Node& first = level[table.first];
            // The reference is qualified when a dot follows its first node within the reference's
            // own range. For example, SCOTT.PG_X passes, but PG_X alone is refused.
            const bool qualified = table.first + 1 < table.last && level[table.first + 1].kind == Node::Kind::Dot;
            if (isNameNode(first) && !qualified && upperAscii(first.text).starts_with("PG_"))
                throw OracleError(942, "table or view does not exist");
        }
}

}  // namespace

// Visits each level once, running the name checks left to right before the table check.
void rejectPostgresDialect(NodeList& nodes)
{
    forEachLevel(nodes, [](NodeList& level) {
        for (std::size_t i = 0; i < level.size(); ++i)
            if (isNameNode(level[i]))
                checkName(level, i);
        rejectCatalogueTables(level);
    });
}

}  // namespace zorva::erpdb::sql
