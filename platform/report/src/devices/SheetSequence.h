#pragma once

#include "report/PageModel.h"

#include <cstddef>
#include <vector>

namespace zorva::report {

class PageStream;

// What the print dialog chose: a 1-based page range (0 and 0: every page), copies, order.
struct SheetChoice {
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
    bool collate = false;
    bool lastPageFirst = false;
};

// The sheets a printout sends, in order, read from a page stream. A report whose page count
// is known gets the sequence PrinterDevice::pageSequence plans. One whose count is not known
// yet (a long report asked about before it was generated to its end) is sent as it is
// generated: the first set runs until the range or the report ends, and the copies after it
// are planned once the count is known. Last page first needs the count first: the stream
// keeps its pages and the report is generated to its end before the first sheet.
class SheetSequence {
public:
    // `pageCount` 0: not known yet.
    SheetSequence(PageStream& stream, int pageCount, const SheetChoice& choice);
    // The given pages, 0-based, in printing order (repeats allowed).
    SheetSequence(PageStream& stream, std::vector<int> pages);

    // The next sheet's page, valid until the next call; null after the last sheet. Throws
    // DeviceError, as pageSequence does, when the range holds no page of the report.
    const Page* next();
    // The 0-based page of the sheet `next` gave last (for messages).
    int currentPage() const { return m_current; }
    // Sheets in all; 0 while the report's page count is not known.
    int total() const { return m_counting ? 0 : static_cast<int>(m_planned.size()); }

private:
    const Page* nextWhileCounting();
    void plan(int pageCount);

    PageStream& m_stream;
    SheetChoice m_choice;
    std::vector<int> m_planned;  // once the count is known: the whole sequence
    std::size_t m_position = 0;  // in m_planned
    bool m_counting = false;
    int m_current = -1;
    int m_repeats = 0;  // uncollated copies of m_current still to send
};

}  // namespace zorva::report
