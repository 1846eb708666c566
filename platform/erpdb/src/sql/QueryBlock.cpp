#include "QueryBlock.h"

namespace zorva::erpdb::sql {

namespace {

bool isJoinWord(const Node& node)
{
    return isWord(node, "JOIN") || isWord(node, "LEFT") || isWord(node, "RIGHT") || isWord(node, "FULL") ||
           isWord(node, "INNER") || isWord(node, "CROSS") || isWord(node, "NATURAL") || isWord(node, "OUTER");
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
    QueryBlock* current = nullptr;
    for (std::size_t i = 0; i < level.size(); ++i) {
        const Node& node = level[i];
        if (node.kind != Node::Kind::Word)
            continue;
        const bool followedByBy = i + 1 < level.size() && isWord(level[i + 1], "BY");
        if (node.text == "SELECT") {
            blocks.emplace_back();
            current = &blocks.back();
            current->select = i;
            current->listBegin = i + 1;
            if (i + 1 < level.size() &&
                (isWord(level[i + 1], "DISTINCT") || isWord(level[i + 1], "UNIQUE") || isWord(level[i + 1], "ALL")))
                current->listBegin = i + 2;
        } else if (!current) {
            continue;
        } else if (isSetOperator(node)) {
            current->end = i;
            current = nullptr;
        } else if (node.text == "FROM" && current->from == QueryBlock::none) {
            current->from = i;
        } else if (node.text == "WHERE") {
            current->where = i;
        } else if (node.text == "GROUP" && followedByBy) {
            current->groupBy = i;
        } else if (node.text == "HAVING") {
            current->having = i;
        } else if (node.text == "ORDER" && followedByBy) {
            current->orderBy = i;
        }
    }
    if (current)
        current->end = level.size();
    return blocks;
}

} // namespace zorva::erpdb::sql
