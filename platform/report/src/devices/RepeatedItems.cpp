#include "RepeatedItems.h"

#include <algorithm>
#include <ranges>
#include <type_traits>

namespace zorva::report {

namespace {

// Fewer items than this are not worth a shared object of their own.
constexpr std::size_t kLeastRun = 4;
// How many first pages are compared before a report is taken to have no such items.
constexpr int kPagesSearched = 4;

bool sameLines(const Page& a, const TextItem& x, const Page& b, const TextItem& y)
{
    const auto linesA = a.lines(x);
    const auto linesB = b.lines(y);
    return std::ranges::equal(linesA, linesB, [&](const TextLine& l, const TextLine& m) {
        return l.x == m.x && l.baseline == m.baseline && l.width == m.width && a.text(l) == b.text(m);
    });
}

bool sameItem(const Page& a, const DrawItem& x, const Page& b, const DrawItem& y)
{
    if (x.index() != y.index())
        return false;
    return std::visit(
        [&](const auto& item) {
            using Item = std::decay_t<decltype(item)>;
            const Item& other = std::get<Item>(y);
            if constexpr (std::is_same_v<Item, TextItem>) {
                return item.box == other.box && item.font == other.font && item.alignment == other.alignment &&
                       item.color == other.color && item.background == other.background &&
                       sameLines(a, item, b, other);
            } else {
                return item == other;
            }
        },
        x);
}

}  // namespace

std::size_t sharedLeadingItems(const Page& a, const Page& b, std::size_t limit)
{
    const std::size_t most = std::min({a.items().size(), b.items().size(), limit});
    std::size_t count = 0;
    while (count < most && sameItem(a, a.items()[count], b, b.items()[count]))
        ++count;
    return count;
}

std::size_t RepeatedItems::match(const Page& page)
{
    if (!m_count) {
        // Not found yet: this page against the one before. A first page that starts
        // otherwise (a report title above the page header) moves the search on to the next
        // pages, for a few pages.
        const std::size_t shared = m_reference ? sharedLeadingItems(*m_reference, page, page.items().size()) : 0;
        if (shared >= kLeastRun) {
            m_count = shared;
            return shared;
        }
        if (++m_pagesSeen >= kPagesSearched) {
            m_count = 0;
            m_reference.reset();
        } else {
            m_reference = page;
        }
        return 0;
    }
    if (*m_count == 0)
        return 0;
    // The first pages may share more than the page header (a group's header carried on);
    // the run shrinks to what this page shares too.
    const std::size_t shared = sharedLeadingItems(*m_reference, page, *m_count);
    if (shared < kLeastRun)
        return 0;
    m_count = shared;
    return shared;
}

}  // namespace zorva::report
