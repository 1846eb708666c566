#include "SqlConditions.h"

#include <algorithm>

namespace zorva::erpdb::sql {

std::vector<NodeList> splitConjuncts(const NodeList& level, std::size_t first, std::size_t last)
{
    const auto begin = level.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = level.begin() + static_cast<std::ptrdiff_t>(last);
    if (first >= last)
        return {};
    if (std::any_of(begin, end, [](const Node& node) { return isWord(node, "OR"); }))
        return {NodeList(begin, end)};

    std::vector<NodeList> parts(1);
    int pendingBetween = 0;
    for (auto it = begin; it != end; ++it) {
        if (isWord(*it, "BETWEEN"))
            ++pendingBetween;
        if (isWord(*it, "AND")) {
            if (pendingBetween == 0) {
                parts.emplace_back();
                continue;
            }
            --pendingBetween;
        }
        parts.back().push_back(*it);
    }

    std::vector<NodeList> conjuncts;
    for (NodeList& part : parts) {
        const bool andGroup = part.size() == 1 && part.front().kind == Node::Kind::Paren && !isSubquery(part.front()) &&
                              !part.front().children.empty() &&
                              std::none_of(part.front().children.begin(), part.front().children.end(),
                                           [](const Node& node) { return isWord(node, "OR"); });
        if (andGroup) {
            std::vector<NodeList> inner = splitConjuncts(part.front().children, 0, part.front().children.size());
            if (!inner.empty() && !part.front().leading.empty())
                inner.front().front().leading = part.front().leading + inner.front().front().leading;
            std::move(inner.begin(), inner.end(), std::back_inserter(conjuncts));
        } else {
            conjuncts.push_back(std::move(part));
        }
    }
    return conjuncts;
}

}  // namespace zorva::erpdb::sql
