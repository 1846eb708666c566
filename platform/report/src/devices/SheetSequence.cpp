#include "SheetSequence.h"

#include "PageStream.h"
#include "report/PrinterDevice.h"

#include <algorithm>

namespace zorva::report {

SheetSequence::SheetSequence(PageStream& stream, int pageCount, const SheetChoice& choice)
    : m_stream(stream), m_choice(choice)
{
    m_choice.copies = std::max(1, choice.copies);
    if (pageCount <= 0 && choice.lastPageFirst) {
        stream.keepPages();
        pageCount = stream.pageCount();
    }
    if (pageCount > 0 || choice.lastPageFirst)
        plan(pageCount);
    else
        m_counting = true;
}

SheetSequence::SheetSequence(PageStream& stream, std::vector<int> pages)
    : m_stream(stream), m_planned(std::move(pages))
{}

const Page* SheetSequence::next()
{
    if (m_counting)
        return nextWhileCounting();
    if (m_position >= m_planned.size())
        return nullptr;
    m_current = m_planned[m_position++];
    return &m_stream.page(m_current);
}

const Page* SheetSequence::nextWhileCounting()
{
    if (m_repeats > 0) {
        --m_repeats;
        return &m_stream.page(m_current);
    }
    const int page = m_current < 0 ? std::max(1, m_choice.fromPage) - 1 : m_current + 1;
    const bool inRange = m_choice.toPage <= 0 || page < m_choice.toPage;
    if (inRange) {
        if (const Page* found = m_stream.find(page)) {
            m_current = page;
            m_repeats = m_choice.collate ? 0 : m_choice.copies - 1;
            return found;
        }
    }
    // The first set is out. Ended by the range, the pages up to it exist; ended by the
    // report, the report is complete and its count exact.
    m_counting = false;
    plan(inRange ? m_stream.pageCount() : page);
    const std::size_t firstSet = m_planned.size() / static_cast<std::size_t>(m_choice.copies);
    m_position = m_choice.collate ? firstSet : m_planned.size();
    return next();
}

void SheetSequence::plan(int pageCount)
{
    m_planned = PrinterDevice::pageSequence(pageCount, m_choice.fromPage, m_choice.toPage, m_choice.copies,
                                            m_choice.collate, m_choice.lastPageFirst);
    m_position = 0;
}

}  // namespace zorva::report
