#include "RepeatedItems.h"

#include <algorithm>
#include <ranges>
#include <type_traits>

namespace zorva::report {

namespace {

// Fewer items than this are not worth a shared object of their own.
constexpr std::size_t kLeastRun = 4;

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
    if (!m_reference) {
        m_reference = page;
        return 0;
    }
    if (!m_count) {
        const std::size_t shared = sharedLeadingItems(*m_reference, page, page.items().size());
        m_count = shared >= kLeastRun ? shared : 0;
    }
    if (*m_count == 0)
        return 0;
    return sharedLeadingItems(*m_reference, page, *m_count) == *m_count ? *m_count : 0;
}

}  // namespace zorva::report
