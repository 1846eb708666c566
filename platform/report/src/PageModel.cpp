#include "report/PageModel.h"

#include <QHashFunctions>

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace zorva::report {

namespace {

// Text may stick out of its box by this much (mm) before it is clipped: clipping every
// item would cost a clip path per text in the PDF for rounding noise.
constexpr float kOverflowTolerance = 0.05f;

// A figure as the display formats print it: digits with separators, sign, percent or currency.
bool isNumber(QStringView text)
{
    bool digit = false;
    for (QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!c.isSpace() && !QStringView(u".,-+()%/").contains(c) && c.category() != QChar::Symbol_Currency)
            return false;
    }
    return digit;
}

}  // namespace

std::optional<MmRect> textClip(const Page& page, const TextItem& item)
{
    const MmRect& box = item.box;
    const std::span<const TextLine> lines = page.lines(item);
    bool vertical = false;
    bool horizontal = false;
    bool wholeNumber = lines.size() == 1;
    float left = box.x;
    float right = box.right();
    for (const TextLine& line : lines) {
        vertical = vertical || line.baseline > box.bottom() + kOverflowTolerance || line.baseline < box.y;
        if (line.x < box.x - kOverflowTolerance || line.x + line.width > box.right() + kOverflowTolerance) {
            horizontal = true;
            wholeNumber = wholeNumber && isNumber(page.text(line));
            left = std::min(left, line.x);
            right = std::max(right, line.x + line.width);
        }
    }
    if (!vertical && (!horizontal || wholeNumber))
        return std::nullopt;
    if (horizontal && wholeNumber)
        return MmRect{left - kOverflowTolerance, box.y, right - left + 2 * kOverflowTolerance, box.height};
    return box;
}

QFont toQFont(const FontSpec& fontSpec)
{
    QFont font(fontSpec.family);
    font.setPointSizeF(fontSpec.pointSize);
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    // Hinted advances depend on the device resolution; unhinted ones scale linearly, which
    // is what lets a screen, a printer and a PDF share one set of line breaks.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

std::span<const TextLine> Page::lines(const TextItem& item) const
{
    return std::span<const TextLine>(m_lines).subspan(item.firstLine, item.lineCount);
}

QStringView Page::text(const TextLine& line) const
{
    return QStringView(m_chars).mid(line.offset, line.length);
}

QString Page::text(const TextItem& item) const
{
    QString joined;
    const std::span<const TextLine> itemLines = lines(item);
    for (std::size_t i = 0; i < itemLines.size(); ++i) {
        if (i > 0)
            joined += QLatin1Char('\n');
        joined += text(itemLines[i]);
    }
    return joined;
}

void Page::addText(TextItem item, std::span<const QString> lineTexts, std::span<const TextLine> lineGeometry)
{
    if (lineTexts.size() != lineGeometry.size())
        throw std::invalid_argument("Page::addText: one geometry per line is needed");
    item.firstLine = static_cast<std::uint32_t>(m_lines.size());
    item.lineCount = static_cast<std::uint32_t>(lineTexts.size());
    for (std::size_t i = 0; i < lineTexts.size(); ++i) {
        TextLine line = lineGeometry[i];
        line.offset = static_cast<std::uint32_t>(m_chars.size());
        line.length = static_cast<std::uint32_t>(lineTexts[i].size());
        m_chars += lineTexts[i];
        m_lines.push_back(line);
    }
    m_items.emplace_back(item);
}

void Page::addItem(const DrawItem& item)
{
    if (std::holds_alternative<TextItem>(item))
        throw std::invalid_argument("Page::addItem: text goes through addText");
    m_items.push_back(item);
}

void Page::moveItemsAfter(const Mark& mark, Page& target, float dy)
{
    auto lower = [dy](MmRect box) {
        box.y += dy;
        return box;
    };
    for (std::size_t i = mark.items; i < m_items.size(); ++i) {
        std::visit(
            [&](auto item) {
                using Item = decltype(item);
                if constexpr (std::is_same_v<Item, TextItem>) {
                    std::vector<QString> texts;
                    std::vector<TextLine> geometry;
                    for (TextLine line : lines(item)) {
                        texts.emplace_back(text(line).toString());
                        line.baseline += dy;
                        geometry.push_back(line);
                    }
                    item.box = lower(item.box);
                    target.addText(item, texts, geometry);
                } else if constexpr (std::is_same_v<Item, LineItem>) {
                    item.y1 += dy;
                    item.y2 += dy;
                    target.addItem(item);
                } else {
                    item.box = lower(item.box);
                    target.addItem(item);
                }
            },
            m_items[i]);
    }
    m_items.resize(mark.items);
    m_lines.resize(mark.lines);
    m_chars.truncate(static_cast<qsizetype>(mark.chars));
}

void Page::reserve(std::size_t items, std::size_t lines, std::size_t chars)
{
    m_items.reserve(items);
    m_lines.reserve(lines);
    m_chars.reserve(static_cast<qsizetype>(chars));
}

void Page::squeeze()
{
    m_items.shrink_to_fit();
    m_lines.shrink_to_fit();
    m_chars.squeeze();
}

std::size_t Page::byteSize() const
{
    return sizeof(Page) + m_items.capacity() * sizeof(DrawItem) + m_lines.capacity() * sizeof(TextLine) +
           static_cast<std::size_t>(m_chars.capacity()) * sizeof(QChar);
}

Document::Document(PageSetup setup, QString name) : m_setup(setup), m_name(std::move(name)) {}

bool Document::ensurePage(int index)
{
    while (index >= m_finishedPages && !m_complete)
        produce();
    return index >= 0 && index < m_finishedPages;
}

void Document::generateAll()
{
    while (!m_complete)
        produce();
}

void Document::produce()
{
    if (m_failure)
        std::rethrow_exception(m_failure);
    try {
        if (!m_producer || !m_producer(*this))
            markComplete();
    } catch (...) {
        // The engine's state is unknown after a failure: never resume it, and keep reporting
        // the failure instead of passing the pages so far off as the whole report.
        m_failure = std::current_exception();
        m_producer = nullptr;
        throw;
    }
}

int Document::pageCount()
{
    generateAll();
    return m_finishedPages;
}

std::size_t Document::byteSize() const
{
    std::size_t bytes = sizeof(Document) + m_finishedBytes;
    for (std::size_t i = static_cast<std::size_t>(m_finishedPages - m_releasedPages); i < m_pages.size(); ++i)
        bytes += m_pages[i].byteSize();
    for (const FontSpec& font : m_fonts)
        bytes += sizeof(FontSpec) + static_cast<std::size_t>(font.family.capacity()) * sizeof(QChar);
    for (const QImage& image : m_images)
        bytes += sizeof(QImage) + static_cast<std::size_t>(image.sizeInBytes());
    return bytes;
}

void Document::releasePagesBefore(int index)
{
    const int last = std::min(index, m_finishedPages);
    for (; m_releasedPages < last; ++m_releasedPages) {
        m_finishedBytes -= m_pages.front().byteSize();
        m_pages.pop_front();
    }
}

Page& Document::appendPage()
{
    return m_pages.emplace_back();
}

void Document::finishPage()
{
    Page& page = m_pages.at(static_cast<std::size_t>(m_finishedPages - m_releasedPages));
    page.squeeze();
    m_finishedBytes += page.byteSize();
    ++m_finishedPages;
}

std::uint16_t Document::fontIndex(const FontSpec& fontSpec)
{
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i] == fontSpec)
            return static_cast<std::uint16_t>(i);
    }
    if (m_fonts.size() >= 0xffff)
        throw std::length_error("Document: too many fonts");
    m_fonts.push_back(fontSpec);
    return static_cast<std::uint16_t>(m_fonts.size() - 1);
}

std::uint32_t Document::addImage(const QImage& image)
{
    // A picture set again on every page (a logo fetched per page) is stored once.
    const std::size_t key = qHashBits(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()),
                                      qHashMulti(0, image.width(), image.height(), int(image.format())));
    const auto [first, last] = m_imageIndex.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (m_images[it->second] == image)
            return it->second;
    }
    m_images.push_back(image);
    const auto index = static_cast<std::uint32_t>(m_images.size() - 1);
    m_imageIndex.emplace(key, index);
    return index;
}

void Document::markComplete()
{
    m_complete = true;
    m_producer = nullptr;  // releases what the engine held for generation
}

}  // namespace zorva::report
