/*
 * Prints a parsed Oracle statement as PostgreSQL text with numbered bind variables. printPostgres
 * first lowers the engine's calls. It then fixes each level: lists after ANY, SOME or ALL become
 * VALUES, unnamed inline views get names, and FROM commas become CROSS JOIN when the clause has a
 * LEFT join. Next it writes out the statement's "*" items over inline views column by column.
 * Last, it prints the tree through PostgresWriter. The writer folds unquoted Oracle names to lower
 * case and quotes the ones it must. It keeps the result column names collected beforehand exactly
 * as Oracle spells them.
 */
#include "PostgresPrinter.h"

#include "OracleKeywords.h"
#include "PostgresFunctions.h"
#include "QueryBlock.h"
#include "SqlPrinter.h"

#include "erpdb/OracleError.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>

namespace zorva::erpdb::sql {

namespace {

// PostgreSQL's reserved words, also those that may name a function or type: as a name
// they must be quoted.
constexpr std::string_view kReserved[] = {
    "all",
    "analyse",
    "analyze",
    "and",
    "any",
    "array",
    "as",
    "asc",
    "asymmetric",
    "authorization",
    "binary",
    "both",
    "case",
    "cast",
    "check",
    "collate",
    "collation",
    "column",
    "concurrently",
    "constraint",
    "create",
    "cross",
    "current_catalog",
    "current_date",
    "current_role",
    "current_schema",
    "current_time",
    "current_timestamp",
    "current_user",
    "default",
    "deferrable",
    "desc",
    "distinct",
    "do",
    "else",
    "end",
    "except",
    "false",
    "fetch",
    "for",
    "foreign",
    "freeze",
    "from",
    "full",
    "grant",
    "group",
    "having",
    "ilike",
    "in",
    "initially",
    "inner",
    "intersect",
    "into",
    "is",
    "isnull",
    "join",
    "lateral",
    "leading",
    "left",
    "like",
    "limit",
    "localtime",
    "localtimestamp",
    "natural",
    "not",
    "notnull",
    "null",
    "offset",
    "on",
    "only",
    "or",
    "order",
    "outer",
    "overlaps",
    "placing",
    "primary",
    "references",
    "returning",
    "right",
    "select",
    "session_user",
    "similar",
    "some",
    "symmetric",
    "system_user",
    "table",
    "tablesample",
    "then",
    "to",
    "trailing",
    "true",
    "union",
    "unique",
    "user",
    "using",
    "variadic",
    "verbose",
    "when",
    "where",
    "window",
    "with",
    "xmlnamespaces",
};

// ASCII letters only; other bytes never count as lower case.
bool hasLowerCase(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A name PostgreSQL reads unquoted as itself: lower-case letters, digits, _ and $, not
// reserved.
bool isPlainLowerName(const std::string& name)
{
    // A name starting with a digit or a $ is not a plain identifier in PostgreSQL, so it is
    // quoted.
    if (name.empty() || (name[0] >= '0' && name[0] <= '9') || name[0] == '$')
        return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes of 0x80 and above are accepted as identifier characters, so multi-byte UTF-8 names
        // stay unquoted.
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c >= 0x80))
            return false;
    }
    return std::find(std::begin(kReserved), std::end(kReserved), name) == std::end(kReserved);
}

std::string folded(const std::string& oracleName)
{
    // Oracle's unquoted names are upper case and PostgreSQL folds unquoted names to lower case, so
    // lower-casing names the same object. For example, EMP becomes emp, while ORDER becomes
    // "order" because the lower-case word is reserved.
    const std::string name = lowerCase(oracleName);
    return isPlainLowerName(name) ? name : quotedText(name, '"');
}

// Holds the bind variable list by reference, so that list must outlive the writer. In
// printPostgres the writer is a temporary that lives only for the printTree call.
class PostgresWriter : public TokenWriter {
public:
    PostgresWriter(const std::vector<std::string>& parameters, std::set<const Node*> keptNames)
        : m_parameters(parameters), m_keptNames(std::move(keptNames))
    {}

    std::string token(const Node& node, bool qualified) const override
    {
        switch (node.kind) {
        case Node::Kind::Word:
            return word(node, qualified);
        case Node::Kind::QuotedName:
            // A quoted Oracle name that is all upper case means the same object as the folded
            // name, so "EMP" prints as emp. A kept result name, or a name containing lower case,
            // is quoted exactly as written.
            return m_keptNames.count(&node) || hasLowerCase(node.text) ? quotedText(node.text, '"') : folded(node.text);
        case Node::Kind::String:
            return text(node.text);
        case Node::Kind::Parameter:
            return parameter(node);
        case Node::Kind::Operator:
            // Oracle's alternative spellings of "not equal" all become <>.
            return node.text == "^=" || node.text == "~=" || node.text == "!=" ? "<>" : node.text;
        default:
            return node.text;
        }
    }

    // PostgreSQL nests block comments, Oracle ends one at the first "*/": a "/*" inside
    // one would swallow the text after it.
    std::string comments(const std::string& text) const override
    {
        std::string out;
        for (std::size_t i = 0; i < text.size();) {
            // A line comment is copied as is, up to but not including its newline.
            if (text.compare(i, 2, "--") == 0) {
                const std::size_t end = std::min(text.find('\n', i), text.size());
                out.append(text, i, end - i);
                i = end;
            } else if (text.compare(i, 2, "/*") == 0) {
                const std::size_t close = text.find("*/", i + 2);
                // An unterminated block comment runs to the end of the text.
                const std::size_t end = close == std::string::npos ? text.size() : close + 2;
                std::string body = text.substr(i + 2, end - i - 2);
                for (std::size_t at = body.find("/*"); at != std::string::npos; at = body.find("/*", at + 3))
                    body.replace(at, 2, "/ *");
                out += "/*" + body;
                i = end;
            } else {
                out += text[i++];
            }
        }
        return out;
    }

private:
    const std::vector<std::string>& m_parameters;
    std::set<const Node*> m_keptNames;

    // A word after a dot is a name, whatever it spells.
    std::string word(const Node& node, bool qualified) const
    {
        // The checks run in this order: kept names are quoted as written, words holding lower case
        // pass unchanged, and dotted text such as PKG.FN becomes pkg.fn. Only then are unqualified
        // keywords and NULL left as they are, and everything else is folded.
        if (m_keptNames.count(&node))
            return quotedText(node.text, '"');
        // PostgreSQL text from the lowering, and a routine's qualified function name.
        if (hasLowerCase(node.text))
            return node.text;
        if (node.text.find('.') != std::string::npos)
            return lowerCase(node.text);
        // After a dot even a keyword is folded, and quoted if it is reserved, as in T."select".
        if (!qualified && (isKeyword(node.text) || node.text == "NULL"))
            return node.text;
        return folded(node.text);
    }

    // A backslash is an ordinary character in Oracle's literals; written as E'...' with
    // the backslash doubled it stays one whatever the server's standard_conforming_strings.
    static std::string text(const std::string& value)
    {
        // Example: the Oracle literal 'a\b' is written as E'a\\b'.
        if (value.find('\\') == std::string::npos)
            return quotedText(value, '\'');
        std::string escaped;
        for (const char c : value)
            escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        return "E" + quotedText(escaped, '\'');
    }

    std::string parameter(const Node& node) const
    {
        // Finds the first entry with this name, so a bind variable used twice gets the same $n.
        // Positions start at $1.
        const auto found = std::find(m_parameters.begin(), m_parameters.end(), node.text);
        if (found == m_parameters.end())
            throw OracleError(600, "internal error code, arguments: [bind variable " + node.text + " not listed]");
        return "$" + std::to_string(found - m_parameters.begin() + 1);
    }
};

// The column names an inline view gives, each as its select list names it ("AS NAME"
// from the column namer); nothing when one of its items has no name (a "*").
std::optional<std::vector<std::string>> viewColumns(const Node& view)
{
    // Only the first query block found in the view's parenthesis is read.
    const std::vector<QueryBlock> blocks = findQueryBlocks(view.children);
    if (blocks.empty())
        return std::nullopt;
    const NodeList& list = view.children;
    const QueryBlock& block = blocks.front();
    std::vector<std::string> names;
    std::size_t itemBegin = block.listBegin;
    // The loop runs to listEnd inclusive so that the last item, which has no comma after it, is
    // checked too. Each item must end with AS followed by a quoted name.
    for (std::size_t i = block.listBegin; i <= block.listEnd(); ++i) {
        if (i < block.listEnd() && list[i].kind != Node::Kind::Comma)
            continue;
        if (i < itemBegin + 2 || !isWord(list[i - 2], "AS") || list[i - 1].kind != Node::Kind::QuotedName)
            return std::nullopt;
        names.push_back(list[i - 1].text);
        itemBegin = i + 1;
    }
    return names;
}

// The inline view a "*" or "NAME.*" item of the block reads, if it reads one alone.
const Node* starView(const NodeList& level, const QueryBlock& block, std::size_t first, std::size_t last)
{
    const std::vector<TableReference> tables = tableReferences(level, block);
    // Three nodes means NAME . *. For a qualified star the reference whose name matches is chosen,
    // and a later match replaces an earlier one. A bare "*" resolves only when the block has
    // exactly one reference.
    const bool qualified = last - first == 3;
    const TableReference* source = nullptr;
    for (const TableReference& table : tables)
        if (qualified ? isNameNode(level[first]) && table.name == level[first].text : tables.size() == 1)
            source = &table;
    // A reference that is not a subquery gives nullptr, so stars over tables stay as written.
    return source && isSubquery(level[source->first]) ? &level[source->first] : nullptr;
}

// The statement's own "*" items over an inline view are written out column by column, so
// that every result column carries Oracle's name ("x.*" would come back in lower case).
void expandStars(NodeList& nodes)
{
    const std::vector<QueryBlock> blocks = findQueryBlocks(nodes);
    // Blocks and items are handled from the last to the first, so a replacement never moves a
    // position that is still to be visited.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        std::size_t itemEnd = block->listEnd();
        for (std::size_t i = itemEnd; i-- > block->listBegin;) {
            // Only an item's first node is examined. Every other index is skipped until the scan
            // reaches an item's start.
            const bool itemStart = i == block->listBegin || nodes[i - 1].kind == Node::Kind::Comma;
            if (!itemStart)
                continue;
            const bool star = itemEnd - i == 1 && isOperator(nodes[i], "*");
            const bool qualifiedStar =
                itemEnd - i == 3 && nodes[i + 1].kind == Node::Kind::Dot && isOperator(nodes[i + 2], "*");
            const Node* view = star || qualifiedStar ? starView(nodes, *block, i, itemEnd) : nullptr;
            const auto columns = view ? viewColumns(*view) : std::nullopt;
            if (columns) {
                NodeList items;
                for (const std::string& column : *columns) {
                    if (!items.empty())
                        items.push_back(makeComma());
                    if (qualifiedStar)
                        items.insert(items.end(), {nodes[i], makeDot()});
                    // Example: SELECT v.* FROM (SELECT a AS "A", b AS "B" FROM t) v becomes SELECT
                    // v."A" AS "A", v."B" AS "B".
                    items.insert(items.end(), {makeQuoted(column), makeWord("AS"), makeQuoted(column)});
                }
                items.front().leading = nodes[i].leading;
                replaceNodes(nodes, i, itemEnd, std::move(items));
            }
            // The next item ends at the comma just before this one.
            itemEnd = i == 0 ? 0 : i - 1;
        }
    }
}

// A name written alone: not qualified, not qualifying, not called.
bool isLoneName(const NodeList& level, std::size_t i)
{
    return isNameNode(level[i]) && (i == 0 || level[i - 1].kind != Node::Kind::Dot) &&
           (i + 1 >= level.size() || (level[i + 1].kind != Node::Kind::Dot && level[i + 1].kind != Node::Kind::Paren));
}

// The statement's own result column names, and the ORDER BY names that mean them.
std::set<const Node*> resultNames(const NodeList& nodes)
{
    // kept holds node addresses, so it is only valid for the tree exactly as it will be printed.
    std::set<const Node*> kept;
    std::set<std::string> names;
    const std::vector<QueryBlock> blocks = findQueryBlocks(nodes);
    for (const QueryBlock& block : blocks)
        for (std::size_t i = block.listBegin; i + 1 < block.listEnd(); ++i)
            if (isWord(nodes[i], "AS") && nodes[i + 1].kind == Node::Kind::QuotedName &&
                (i + 2 == block.listEnd() || nodes[i + 2].kind == Node::Kind::Comma)) {
                kept.insert(&nodes[i + 1]);
                names.insert(nodes[i + 1].text);
            }
    for (const QueryBlock& block : blocks) {
        if (block.orderBy == QueryBlock::none)
            continue;
        // Starts two nodes in, after the ORDER BY words. A lone name equal to a result column name
        // refers to that column and must be quoted the same way.
        for (std::size_t i = block.orderBy + 2; i < block.clauseEnd(block.orderBy); ++i)
            if (isLoneName(nodes, i) && names.count(nodes[i].text))
                kept.insert(&nodes[i]);
    }
    return kept;
}

// PostgreSQL 15 requires a name for every inline view. DUAL stays unqualified: a WITH query
// of that name hides it as in Oracle, else the server's search path finds the ERP's public.dual.
void fixTableReferences(NodeList& level, const QueryBlock& block, std::size_t& unnamedViews)
{
    if (block.from == QueryBlock::none)
        return;
    const std::vector<TableReference> tables = tableReferences(level, block);
    // Visited from the last reference backwards so the insertion does not shift the references
    // still to be visited. The counter is shared across levels, so each generated name is unique
    // in the statement.
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
        Node& first = level[table->first];
        if (table->name.empty() && isSubquery(first))
            level.insert(level.begin() + static_cast<std::ptrdiff_t>(table->first) + 1,
                         makeQuoted("inline view " + std::to_string(++unnamedViews)));
    }
}

void crossJoinBeforeLeftJoin(NodeList& level, const QueryBlock& block)
{
    if (block.from == QueryBlock::none)
        return;
    const std::size_t end = block.clauseEnd(block.from);
    const auto first = level.begin() + static_cast<std::ptrdiff_t>(block.from);
    // A FROM clause without LEFT keeps its commas.
    if (std::none_of(first, level.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Node& n) { return isWord(n, "LEFT"); }))
        return;
    // PostgreSQL's commas bind more loosely than JOIN, so in "a, b LEFT JOIN c ON a.x = c.x" the
    // ON clause could not see a. "a CROSS JOIN b LEFT JOIN c" keeps Oracle's reading. The loop
    // walks backwards so each inserted CROSS does not shift the commas still to be found.
    for (std::size_t i = end; i-- > block.from;)
        if (level[i].kind == Node::Kind::Comma) {
            level[i] = makeWord("JOIN");
            level.insert(level.begin() + static_cast<std::ptrdiff_t>(i), makeWord("CROSS"));
        }
}

void listAsValues(Node& list)
{
    // Example: the list (1, 2) becomes (VALUES (1), (2)), a one-column row set that PostgreSQL
    // accepts after = ANY.
    NodeList rows{makeWord("VALUES")};
    std::vector<NodeList> items = splitAtCommas(std::move(list.children));
    for (NodeList& item : items) {
        if (rows.size() > 1)
            rows.push_back(makeComma());
        rows.push_back(makeParen(std::move(item)));
    }
    list.children = std::move(rows);
}

void fixLevel(NodeList& level, std::size_t& unnamedViews)
{
    // Only a parenthesised list after a comparison operator is converted, as in x = ANY (1, 2); a
    // subquery there is left alone.
    for (std::size_t i = 0; i + 1 < level.size(); ++i)
        if ((isWord(level[i], "ANY") || isWord(level[i], "SOME") || isWord(level[i], "ALL")) &&
            level[i + 1].kind == Node::Kind::Paren && !isSubquery(level[i + 1]) && i > 0 &&
            level[i - 1].kind == Node::Kind::Operator)
            listAsValues(level[i + 1]);
    // Blocks from the last, so that the earlier blocks' places stay valid.
    const std::vector<QueryBlock> blocks = findQueryBlocks(level);
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        fixTableReferences(level, *block, unnamedViews);
    // The blocks are found again because the inserted view names have moved the earlier positions.
    const std::vector<QueryBlock> named = findQueryBlocks(level);
    for (auto block = named.rbegin(); block != named.rend(); ++block)
        crossJoinBeforeLeftJoin(level, *block);
}

}  // namespace

std::string printPostgres(NodeList nodes, const std::vector<std::string>& parameters)
{
    // Calls are lowered first, so every later pass sees the final PostgreSQL text.
    lowerEngineCalls(nodes);
    std::size_t unnamedViews = 0;
    forEachLevel(nodes, [&](NodeList& level) { fixLevel(level, unnamedViews); });
    expandStars(nodes);
    // The result names are collected after every change to the tree, because they are held as node
    // addresses that any later insertion could invalidate.
    return printTree(nodes, PostgresWriter(parameters, resultNames(nodes)));
}

}  // namespace zorva::erpdb::sql
