#include "NullOrdering.h"

namespace zorva::erpdb::sql {

namespace {

// Words that end an ORDER BY list inside a window or a query.
bool endsOrderBy(const Node& node)
{
    return isWord(node, "ROWS") || isWord(node, "RANGE") || isWord(node, "GROUPS") || isWord(node, "LIMIT") ||
           isWord(node, "OFFSET") || isWord(node, "FETCH") || isWord(node, "FOR");
}

// Adds the NULLS clause to the item ending at `end`; returns how many nodes it added.
std::size_t completeItem(NodeList& level, std::size_t begin, std::size_t end)
{
    if (end <= begin)
        return 0;
    if (end - begin >= 2 && isWord(level[end - 2], "NULLS"))
        return 0;
    const char* place = isWord(level[end - 1], "DESC") ? "FIRST" : "LAST";
    const Node nulls[] = {makeWord("NULLS"), makeWord(place)};
    level.insert(level.begin() + static_cast<std::ptrdiff_t>(end), std::begin(nulls), std::end(nulls));
    return 2;
}

}  // namespace

void applyOracleNullOrdering(NodeList& nodes)
{
    forEachLevel(nodes, [](NodeList& level) {
        for (std::size_t i = 0; i + 1 < level.size(); ++i) {
            if (!isWord(level[i], "ORDER") || !isWord(level[i + 1], "BY"))
                continue;
            std::size_t itemBegin = i + 2;
            std::size_t j = itemBegin;
            for (; j < level.size() && !endsOrderBy(level[j]); ++j) {
                if (level[j].kind == Node::Kind::Comma) {
                    j += completeItem(level, itemBegin, j);
                    itemBegin = j + 1;
                }
            }
            j += completeItem(level, itemBegin, j);
            i = j;
        }
    });
}

}  // namespace zorva::erpdb::sql
