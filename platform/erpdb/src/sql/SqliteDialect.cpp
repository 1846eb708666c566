#include "SqliteDialect.h"

#include "AsciiCase.h"
#include "ExpressionScanner.h"
#include "QueryBlock.h"

#include "erpdb/OracleError.h"

namespace zorva::erpdb::sql {

namespace {

[[noreturn]] void notProperlyEnded()
{
    throw OracleError(933, "SQL command not properly ended");
}

bool followedBy(const NodeList& level, std::size_t i, std::string_view word)
{
    return i + 1 < level.size() && isWord(level[i + 1], word);
}

// SQLite's catalogue and its table-valued functions: no table of this database.
bool isEngineTable(const Node& node)
{
    if (!isNameNode(node))
        return false;
    const std::string name = upperAscii(node.text);
    return name.starts_with("SQLITE_") || name.starts_with("PRAGMA_") || name == "DBSTAT";
}

// SQLite's own names for a connection's databases: no schema of this database, although
// the session's private tables live in one of them.
bool isEngineSchema(const NodeList& level, std::size_t i)
{
    if (!isNameNode(level[i]) || i + 1 >= level.size() || level[i + 1].kind != Node::Kind::Dot)
        return false;
    const std::string name = upperAscii(level[i].text);
    return name == "TEMP" || name == "MAIN";
}

void rejectEngineTables(const NodeList& level, std::size_t first, std::size_t last)
{
    if (first < level.size() && isEngineSchema(level, first))
        throw OracleError(942, "table or view does not exist");
    for (std::size_t i = first; i < last && i < level.size(); ++i)
        if (isEngineTable(level[i]))
            throw OracleError(942, "table or view does not exist");
}

// The table a DML statement writes: after DELETE [FROM], UPDATE or INSERT INTO.
void rejectEngineTarget(const NodeList& level)
{
    std::size_t name = 1;
    if ((isWord(level[0], "DELETE") || isWord(level[0], "INSERT")) && followedBy(level, 0, "FROM"))
        name = 2;
    if (isWord(level[0], "INSERT") && followedBy(level, 0, "INTO"))
        name = 2;
    rejectEngineTables(level, name, scan::dottedNameEnd(level, name));
}

void checkWord(const NodeList& level, std::size_t i)
{
    const std::string& w = level[i].text;
    if (w == "OFFSET" && i + 2 < level.size() && (isWord(level[i + 2], "ROWS") || isWord(level[i + 2], "ROW")))
        throw OracleError(3001, "unimplemented feature: OFFSET");  // Oracle's row limiting clause
    if (w == "LIMIT" || w == "OFFSET" || w == "INDEXED" || w == "COLLATE" ||
        (w == "ON" && followedBy(level, i, "CONFLICT")))
        notProperlyEnded();
    if (w == "GLOB" || w == "REGEXP" || w == "MATCH" || w == "ISNULL" || w == "NOTNULL")
        throw OracleError(920, "invalid relational operator");
    if (w == "IS") {
        const std::size_t next = followedBy(level, i, "NOT") ? i + 2 : i + 1;
        if (next >= level.size() || !isWord(level[next], "NULL"))
            throw OracleError(908, "missing NULL keyword");
    }
    if (w == "VALUES") {
        if (!isWord(level[0], "INSERT"))
            throw OracleError(928, "missing SELECT keyword");
        if (i > 0 && isWord(level[i - 1], "DEFAULT"))
            throw OracleError(926, "missing VALUES keyword");
        // One row, and nothing after it: SQLite would take "VALUES (1), (2)".
        if (i + 2 < level.size())
            notProperlyEnded();
    }
}

// The clauses SQLite allows in a DELETE or UPDATE and Oracle does not.
void checkDml(const NodeList& level)
{
    const bool isDelete = isWord(level[0], "DELETE");
    const bool isUpdate = isWord(level[0], "UPDATE");
    if (isWord(level[0], "INSERT") && followedBy(level, 0, "OR"))
        throw OracleError(925, "missing INTO keyword");
    if (isUpdate && followedBy(level, 0, "OR"))
        throw OracleError(971, "missing SET keyword");
    if (!isDelete && !isUpdate)
        return;
    for (std::size_t i = 1; i < level.size(); ++i) {
        const bool afterDot = level[i - 1].kind == Node::Kind::Dot;
        if (afterDot)
            continue;
        if ((isUpdate && isWord(level[i], "FROM")) || (isWord(level[i], "ORDER") && followedBy(level, i, "BY")))
            notProperlyEnded();
    }
}

// Whether a query reads a table of this name, unqualified, at any depth.
bool readsTable(const NodeList& nodes, const std::string& name)
{
    for (const Node& node : nodes)
        if ((node.kind == Node::Kind::Paren || node.kind == Node::Kind::Case) && readsTable(node.children, name))
            return true;
    for (const QueryBlock& block : findQueryBlocks(nodes))
        for (const TableReference& table : tableReferences(nodes, block))
            if (isNameNode(nodes[table.first]) && nodes[table.first].text == name &&
                (table.first + 1 == table.last || nodes[table.first + 1].kind != Node::Kind::Dot))
                return true;
    return false;
}

// SQLite runs "WITH q AS (... FROM q)" as a recursive query, which Oracle refuses
// without a column list (and this database does not run with one).
void rejectSelfReference(const NodeList& level)
{
    if (!isWord(level[0], "WITH"))
        return;
    for (std::size_t i = 1; i + 2 < level.size(); ++i)
        if (isNameNode(level[i]) && isWord(level[i + 1], "AS") && isSubquery(level[i + 2]) &&
            readsTable(level[i + 2].children, level[i].text))
            throw OracleError(32039, "recursive WITH clause must have column alias list");
}

void checkLevel(const NodeList& level)
{
    if (level.empty())
        return;
    for (std::size_t i = 0; i < level.size(); ++i) {
        const bool afterDot = i > 0 && level[i - 1].kind == Node::Kind::Dot;
        if (level[i].kind == Node::Kind::Word && !afterDot)
            checkWord(level, i);
    }
    checkDml(level);
    rejectSelfReference(level);
    if (isWord(level[0], "DELETE") || isWord(level[0], "UPDATE") || isWord(level[0], "INSERT"))
        rejectEngineTarget(level);
    for (const QueryBlock& block : findQueryBlocks(level))
        for (const TableReference& table : tableReferences(level, block))
            rejectEngineTables(level, table.first, table.last);
}

}  // namespace

void rejectSqliteDialect(NodeList& nodes)
{
    forEachLevel(nodes, [](NodeList& level) { checkLevel(level); });
}

}  // namespace zorva::erpdb::sql
