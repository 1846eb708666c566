#include "report/TextFinder.h"

#include "report/TextMeasurer.h"

#include <algorithm>
#include <variant>

namespace zorva::report {

namespace {

// A line's text folded, with the position in the line each folded character came from.
struct FoldedLine {
    QString text;
    std::vector<int> origin;
};

void appendFolded(QChar c, int position, FoldedLine& out)
{
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    for (QChar part : decomposed) {
        if (part.category() == QChar::Mark_NonSpacing)
            continue;  // the accent of a decomposed letter
        for (QChar folded : QString(part).toCaseFolded()) {
            out.text += folded;
            out.origin.push_back(position);
        }
    }
}

FoldedLine foldLine(QStringView text)
{
    FoldedLine out;
    out.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        appendFolded(text[i], static_cast<int>(i), out);
    return out;
}

}  // namespace

TextFinder::TextFinder(const QString& word) : m_word(word), m_folded(folded(word)) {}

TextFinder::~TextFinder() = default;

QString TextFinder::folded(QStringView text)
{
    return foldLine(text).text;
}

std::vector<TextHit> TextFinder::hitsOn(const Document& document, int pageIndex) const
{
    std::vector<TextHit> hits;
    if (isEmpty())
        return hits;
    const Page& page = document.page(pageIndex);
    const std::vector<DrawItem>& items = page.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* item = std::get_if<TextItem>(&items[i]);
        if (!item)
            continue;
        const std::span<const TextLine> lines = page.lines(*item);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const QStringView text = page.text(lines[l]);
            const FoldedLine line = foldLine(text);
            for (qsizetype at = line.text.indexOf(m_folded); at >= 0;
                 at = line.text.indexOf(m_folded, at + m_folded.size())) {
                TextHit hit;
                hit.page = pageIndex;
                hit.item = static_cast<int>(i);
                hit.line = static_cast<int>(l);
                hit.start = line.origin[static_cast<std::size_t>(at)];
                hit.length = line.origin[static_cast<std::size_t>(at + m_folded.size() - 1)] + 1 - hit.start;
                hit.box = boxOf(document, *item, lines[l], text, hit.start, hit.length);
                hits.push_back(hit);
            }
        }
    }
    return hits;
}

std::optional<TextHit> TextFinder::next(Document& document, const std::optional<TextHit>& from) const
{
    if (isEmpty())
        return std::nullopt;
    for (int page = from ? from->page : 0; document.ensurePage(page); ++page) {
        const std::vector<TextHit> hits = hitsOn(document, page);
        auto it = hits.begin();
        if (from && from->page == page) {
            it = std::find(hits.begin(), hits.end(), *from);
            if (it != hits.end())
                ++it;
        }
        if (it != hits.end())
            return *it;
    }
    return std::nullopt;
}

std::optional<TextHit> TextFinder::previous(Document& document, const std::optional<TextHit>& from) const
{
    if (isEmpty())
        return std::nullopt;
    if (!from)
        document.generateAll();
    for (int page = from ? from->page : document.availablePageCount() - 1; page >= 0; --page) {
        const std::vector<TextHit> hits = hitsOn(document, page);
        auto end = hits.end();
        if (from && from->page == page)
            end = std::find(hits.begin(), hits.end(), *from);
        if (end != hits.begin())
            return *(end - 1);
    }
    return std::nullopt;
}

MmRect TextFinder::boxOf(const Document& document, const TextItem& item, const TextLine& line, QStringView text,
                         int start, int length) const
{
    if (!m_measurer)
        m_measurer = std::make_unique<TextMeasurer>();
    const FontSpec& font = document.fonts().at(item.font);
    const TextMeasurer::Metrics& metrics = m_measurer->metrics(font);
    const double before = m_measurer->width(font, text.first(start).toString());
    const double width = m_measurer->width(font, text.mid(start, length).toString());
    return MmRect{static_cast<float>(line.x + before), static_cast<float>(line.baseline - metrics.ascent),
                  static_cast<float>(width), static_cast<float>(metrics.ascent + metrics.descent)};
}

void FindCursor::setWord(const QString& word)
{
    m_word = word;
    m_finder = std::make_unique<TextFinder>(word);
    m_hit.reset();
    m_number = 0;
}

FindCursor::Outcome FindCursor::next(Document& document)
{
    if (!m_finder)
        setWord(m_word);
    if (auto hit = m_finder->next(document, m_hit))
        return stepped(hit, false, m_number + 1);
    return stepped(m_hit ? m_finder->next(document, std::nullopt) : std::nullopt, true, 1);
}

FindCursor::Outcome FindCursor::previous(Document& document)
{
    if (!m_finder)
        setWord(m_word);
    if (m_hit) {
        if (auto hit = m_finder->previous(document, m_hit))
            return stepped(hit, false, m_number - 1);
    }
    // Round to the last occurrence: its number is how many there are.
    auto last = m_finder->previous(document, std::nullopt);
    int count = 0;
    if (last) {
        for (int page = 0; page <= last->page; ++page)
            count += static_cast<int>(m_finder->hitsOn(document, page).size());
    }
    return stepped(last, m_hit.has_value(), count);
}

FindCursor::Outcome FindCursor::stepped(std::optional<TextHit> hit, bool wrapped, int number)
{
    if (!hit) {
        m_hit.reset();
        m_number = 0;
        return Outcome::NotFound;
    }
    m_hit = hit;
    m_number = number;
    return wrapped ? Outcome::Wrapped : Outcome::Found;
}

}  // namespace zorva::report
