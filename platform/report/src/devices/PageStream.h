#pragma once

#include "report/PageModel.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace zorva::report {

// Generates the report again from its first page: a fresh document with the same pages.
using Regenerate = std::function<std::shared_ptr<Document>()>;

// The pages a printer or file device draws, each once, in the order it asks for them.
// Without `regenerate` they are read from `first`, which keeps them (a viewer's cache).
// With it, each page is dropped once the next is asked for, so memory does not grow with the
// page count; a page that is gone already (asked for again: collated copies, or dropped while
// the pages were counted) comes from the report generated again from its start.
class PageStream {
public:
    PageStream(Document& first, Regenerate regenerate);

    // Keeps every page of a regenerated document, for a sequence that runs backwards (last
    // page first), which would otherwise regenerate the report for every page.
    void keepPages() { m_keep = true; }

    // The document whose font and picture tables the devices draw with. A regenerated document
    // builds the same tables in the same order, so indexes into the first one hold.
    const Document& tables() const { return m_first; }

    // Page `index` (0-based), valid until the next call. Throws DeviceError when the report
    // has no such page, or when the report generated again does not match the first one.
    const Page& page(int index);
    // The same, or null when the report ends before page `index`.
    const Page* find(int index);
    // The report's page count: generates the current document to its end.
    int pageCount() { return m_current->pageCount(); }

private:
    bool dropping() const { return m_regenerate && !m_keep; }
    void checkTables();

    Document& m_first;
    Regenerate m_regenerate;
    std::shared_ptr<Document> m_again;
    Document* m_current;
    std::size_t m_checkedFonts = 0;
    std::size_t m_checkedImages = 0;
    bool m_keep = false;
};

}  // namespace zorva::report
