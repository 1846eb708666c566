#include "PageStream.h"

#include "report/DeviceError.h"

#include <algorithm>

namespace zorva::report {

PageStream::PageStream(Document& first, Regenerate regenerate)
    : m_first(first), m_regenerate(std::move(regenerate)), m_current(&first)
{}

const Page& PageStream::page(int index)
{
    if (const Page* found = find(index))
        return *found;
    throw DeviceError(QStringLiteral("O relatório não tem a página %1.").arg(index + 1));
}

const Page* PageStream::find(int index)
{
    if (index < m_current->firstKeptPage()) {
        if (!m_regenerate)
            throw DeviceError(QStringLiteral("A página %1 do relatório não está mais disponível.").arg(index + 1));
        m_again.reset();  // its pages go before the new generation makes its own
        m_again = m_regenerate();
        m_current = m_again.get();
        m_checkedFonts = 0;
        m_checkedImages = 0;
    }
    if (dropping()) {
        // Pages before the one wanted are generated and dropped one by one (a page range
        // starting late), never kept together.
        for (int page = m_current->availablePageCount(); page < index && m_current->ensurePage(page); ++page)
            m_current->releasePagesBefore(page + 1);
        m_current->releasePagesBefore(index);
    }
    if (!m_current->ensurePage(index))
        return nullptr;
    if (m_current != &m_first)
        checkTables();
    return &m_current->page(index);
}

void PageStream::checkTables()
{
    // Only the entries added since the last page are compared: a picture compares its pixels.
    const auto& fonts = m_current->fonts();
    const auto& images = m_current->images();
    const bool same =
        fonts.size() <= m_first.fonts().size() && images.size() <= m_first.images().size() &&
        std::equal(fonts.begin() + m_checkedFonts, fonts.end(), m_first.fonts().begin() + m_checkedFonts) &&
        std::equal(images.begin() + m_checkedImages, images.end(), m_first.images().begin() + m_checkedImages);
    m_checkedFonts = fonts.size();
    m_checkedImages = images.size();
    if (!same) {
        throw DeviceError(QStringLiteral(
            "O relatório mudou enquanto era impresso (gerado de novo, não coincide com as páginas contadas)."));
    }
}

}  // namespace zorva::report
