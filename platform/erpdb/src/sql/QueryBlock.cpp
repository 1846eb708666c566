#include "QueryBlock.h"

#include "erpdb/OracleError.h"

namespace zorva::erpdb::sql {

namespace {

bool isJoinWord(const Node& node)
{
    return isWord(node, "JOIN") || isWord(node, "LEFT") || isWord(node, "RIGHT") || isWord(node, "FULL") ||
           isWord(node, "INNER") || isWord(node, "CROSS") || isWord(node, "NATURAL") || isWord(node, "OUTER");
}

// The words that open a clause of a query; reserved in Oracle, so never a name.
bool isClauseWord(const std::string& word)
{
    return word == "SELECT" || word == "FROM" || word == "WHERE" || word == "GROUP" || word == "HAVING" ||
           word == "ORDER" || word == "UNION" || word == "INTERSECT" || word == "MINUS";
}

} // namespace

bool isSetOperator(const Node& node)
{
    return isWord(node, "UNION") || isWord(node, "INTERSECT") || isWord(node, "MINUS") ||
           isWord(node, "EXCEPT");
}

std::string referenceName(const NodeList& level, std::size_t first, std::size_t last)
{
    if (last <= first || !isNameNode(level[last - 1]))
        return {};
    return level[last - 1].text; // an alias, or the last part of the table's name
}

std::vector<TableReference> tableReferences(const NodeList& level, const QueryBlock& block)
{
    std::vector<TableReference> references;
    if (block.from == QueryBlock::none)
        return references;
    const std::size_t end = block.clauseEnd(block.from);
    std::size_t i = block.from + 1;
    while (i < end) {
        const std::size_t first = i;
        while (i < end && level[i].kind != Node::Kind::Comma && !isJoinWord(level[i]) && !isWord(level[i], "ON") &&
               !isWord(level[i], "USING"))
            ++i;
        if (i > first)
            references.push_back({first, i, referenceName(level, first, i)});
        // Skip separators and join conditions up to the next table.
        bool inCondition = false;
        while (i < end) {
            const Node& node = level[i];
            if (isWord(node, "ON") || isWord(node, "USING"))
                inCondition = true;
            else if (node.kind == Node::Kind::Comma || isJoinWord(node))
                inCondition = false;
            else if (!inCondition)
                break;
            ++i;
        }
    }
    return references;
}

std::size_t QueryBlock::clauseEnd(std::size_t keyword) const
{
    std::size_t end = this->end;
    for (const std::size_t clause : {select, from, where, groupBy, having, orderBy})
        if (clause != none && clause > keyword && clause < end)
            end = clause;
    return end;
}

std::vector<QueryBlock> findQueryBlocks(const NodeList& level)
{
    std::vector<QueryBlock> blocks;
    bool open = false; // a block is being read: its SELECT was seen, no set operator since
    for (std::size_t i = 0; i < level.size(); ++i) {
        const Node& node = level[i];
        if (node.kind != Node::Kind::Word)
            continue;
        if (i > 0 && level[i - 1].kind == Node::Kind::Dot) {
            // A name part, never a clause: "T.FROM" names nothing Oracle allows.
            if (isClauseWord(node.text))
                throw OracleError(1747, "invalid user.table.column, table.column, or column specification");
            continue;
        }
        const bool followedByBy = i + 1 < level.size() && isWord(level[i + 1], "BY");
        if (node.text == "SELECT") {
            // A second SELECT in the same block stands where an expression or the end was due.
            if (open)
                throw blocks.back().from == QueryBlock::none ? OracleError(936, "missing expression")
                                                             : OracleError(933, "SQL command not properly ended");
            blocks.emplace_back();
            open = true;
            QueryBlock& current = blocks.back();
            current.select = i;
            current.listBegin = i + 1;
            if (i + 1 < level.size() &&
                (isWord(level[i + 1], "DISTINCT") || isWord(level[i + 1], "UNIQUE") || isWord(level[i + 1], "ALL")))
                current.listBegin = i + 2;
            continue;
        }
        if (!open)
            continue;
        QueryBlock& current = blocks.back();
        const bool clause = node.text == "WHERE" || node.text == "HAVING" ||
                            ((node.text == "GROUP" || node.text == "ORDER") && followedByBy);
        if (isSetOperator(node)) {
            current.end = i;
            open = false;
        } else if (node.text == "FROM" && current.from == QueryBlock::none) {
            current.from = i;
        } else if (clause && current.from == QueryBlock::none) {
            throw OracleError(923, "FROM keyword not found where expected");
        } else if (node.text == "WHERE") {
            if (current.where != QueryBlock::none || current.groupBy != QueryBlock::none ||
                current.having != QueryBlock::none || current.orderBy != QueryBlock::none)
                throw OracleError(933, "SQL command not properly ended");
            current.where = i;
        } else if (node.text == "GROUP" && followedByBy) {
            current.groupBy = i;
        } else if (node.text == "HAVING") {
            current.having = i;
        } else if (node.text == "ORDER" && followedByBy) {
            current.orderBy = i;
        }
    }
    if (open)
        blocks.back().end = level.size();
    return blocks;
}

} // namespace zorva::erpdb::sql
