#pragma once

#include "report/PageModel.h"

#include <cstddef>
#include <optional>

namespace zorva::report {

// The items every page starts with (a page header: logo, title, filters, rules): found by
// comparing each of the first pages with the one before, so a PDF can write them once and
// refer to them from each page.
class RepeatedItems {
public:
    // How many of `page`'s first items are the repeated ones; 0 when it does not start with
    // them, or while they are not found yet. Pages come in printing order; the count only
    // shrinks (the first pages may share more than what every page shares).
    std::size_t match(const Page& page);

    // The page the repeated items are read from, once match() has found them.
    const Page& reference() const { return *m_reference; }

private:
    std::optional<Page> m_reference;
    std::optional<std::size_t> m_count;  // set once found, or 0 once given up
    int m_pagesSeen = 0;
};

// The number of leading items `a` and `b` share: same kind, place, style and texts.
std::size_t sharedLeadingItems(const Page& a, const Page& b, std::size_t limit);

}  // namespace zorva::report
