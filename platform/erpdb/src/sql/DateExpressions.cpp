#include "DateExpressions.h"

#include "ExpressionScanner.h"
#include "QueryBlock.h"

namespace zorva::erpdb::sql {

namespace {

bool isDateFunction(const std::string& name)
{
    return name == "ORA_SYSDATE" || name == "ORA_TO_DATE" || name == "ORA_TRUNC_DATE" || name == "ORA_ROUND_DATE" ||
           name == "ORA_ADD_MONTHS" || name == "ORA_LAST_DAY" || name == "ORA_NEXT_DAY";
}

// The result of the first THEN of a CASE decides its type, as in Oracle.
bool caseIsDate(const Node& group)
{
    const NodeList& nodes = group.children;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!isWord(nodes[i], "THEN"))
            continue;
        std::size_t end = i + 1;
        while (end < nodes.size() && !isWord(nodes[end], "WHEN") && !isWord(nodes[end], "ELSE"))
            ++end;
        return isDateExpression(nodes, i + 1, end);
    }
    return false;
}

bool isDatePrimary(const NodeList& nodes, std::size_t first, std::size_t last)
{
    const Node& node = nodes[first];
    if (node.kind == Node::Kind::Paren && last == first + 1 && !isSubquery(node))
        return isDateExpression(node.children, 0, node.children.size());
    if (node.kind == Node::Kind::Case)
        return caseIsDate(node);
    if (node.kind != Node::Kind::Word || last != first + 2 || nodes[first + 1].kind != Node::Kind::Paren)
        return false;
    if (isDateFunction(node.text))
        return true;
    if (node.text == "COALESCE" || node.text == "MAX" || node.text == "MIN")
        return firstArgumentIsDate(nodes[first + 1].children);
    return false;
}

// An item of a select list without its alias.
std::size_t withoutAlias(const NodeList& level, std::size_t first, std::size_t last)
{
    if (last >= first + 2 && isWord(level[last - 2], "AS") && isNameNode(level[last - 1]))
        return last - 2;
    return last;
}

std::optional<std::vector<bool>> starColumns(const NodeList& level, const QueryBlock& block, const std::string* table)
{
    std::vector<bool> flags;
    for (const TableReference& reference : tableReferences(level, block)) {
        if (table && reference.name != *table)
            continue;
        const Node& source = level[reference.first];
        if (!isSubquery(source))
            return std::nullopt;
        const auto inner = dateColumns(source.children);
        if (!inner)
            return std::nullopt;
        flags.insert(flags.end(), inner->begin(), inner->end());
    }
    return flags;
}

}  // namespace

bool isDateExpression(const NodeList& nodes, std::size_t first, std::size_t last)
{
    const std::size_t primary = scan::primaryEnd(nodes, first);
    if (first >= last || primary == first || primary > last || !isDatePrimary(nodes, first, primary))
        return false;
    // Adding or subtracting numbers keeps a date; subtracting a date gives a number.
    for (std::size_t i = primary; i < last;) {
        if (!isOperator(nodes[i], "+") && !isOperator(nodes[i], "-"))
            return false;
        const std::size_t next = scan::termEnd(nodes, i + 1);
        if (next == i + 1 || isDateExpression(nodes, i + 1, next))
            return false;
        i = next;
    }
    return true;
}

bool firstArgumentIsDate(const NodeList& arguments)
{
    return isDateExpression(arguments, 0, firstPartEnd(arguments));
}

std::optional<std::vector<bool>> dateColumns(const NodeList& level)
{
    const std::vector<QueryBlock> blocks = findQueryBlocks(level);
    if (blocks.empty())
        return std::vector<bool>{};
    const QueryBlock& block = blocks.front();
    std::vector<bool> flags;
    std::size_t itemBegin = block.listBegin;
    const std::size_t listEnd = block.listEnd();
    for (std::size_t i = block.listBegin; i <= listEnd; ++i) {
        if (i < listEnd && level[i].kind != Node::Kind::Comma)
            continue;
        const std::size_t itemEnd = withoutAlias(level, itemBegin, i);
        if (itemEnd > itemBegin && isOperator(level[itemEnd - 1], "*")) {
            const std::string* table = itemEnd - itemBegin >= 3 ? &level[itemEnd - 3].text : nullptr;
            const auto stars = starColumns(level, block, table);
            if (!stars)
                return std::nullopt;
            flags.insert(flags.end(), stars->begin(), stars->end());
        } else {
            flags.push_back(isDateExpression(level, itemBegin, itemEnd));
        }
        itemBegin = i + 1;
    }
    return flags;
}

}  // namespace zorva::erpdb::sql
