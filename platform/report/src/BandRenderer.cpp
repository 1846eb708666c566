#include "BandRenderer.h"

#include "report/TextMeasurer.h"

#include <algorithm>

namespace zorva::report {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

MmRect rect(double x, double y, double w, double h)
{
    return MmRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

BandRenderer::BandRenderer(TextMeasurer& measurer, Document& document, RenderSource& source)
    : m_measurer(measurer), m_document(document), m_source(source)
{}

BandLayout BandRenderer::render(const Band& band, std::span<const Element* const> elements, double pieceTop,
                                double pieceHeight)
{
    BandLayout out;
    out.height = std::max(0.0, pieceHeight);
    // Lines and shapes that follow the band are sized once its height is known.
    std::vector<std::pair<std::size_t, const Element*>> followers;
    for (const Element* element : elements) {
        if (!element->visible)
            continue;
        const double top = element->top - pieceTop;
        const double room = pieceHeight - top;  // down to the piece's design bottom
        switch (element->kind()) {
        case Element::Kind::Label: {
            const auto& label = static_cast<const Label&>(*element);
            renderText(band, label, label.caption, top, room, out);
            break;
        }
        case Element::Kind::DBText: {
            const auto& text = static_cast<const DBText&>(*element);
            QString value = m_source.fieldText(text);
            if (text.suppressRepeatedValues) {
                const QString* last = m_source.lastPrinted(text);
                out.printedValues.emplace_back(&text, value);
                if (last && *last == value)
                    value.clear();
            }
            renderText(band, text, value, top, room, out);
            break;
        }
        case Element::Kind::DBCalc: {
            const auto& calc = static_cast<const DBCalc&>(*element);
            renderText(band, calc, m_source.calcText(calc), top, room, out);
            break;
        }
        case Element::Kind::SystemVariable: {
            const auto& variable = static_cast<const SystemVariable&>(*element);
            renderText(band, variable, m_source.systemText(variable), top, room, out);
            break;
        }
        case Element::Kind::Line: {
            const auto& line = static_cast<const Line&>(*element);
            const auto half = static_cast<float>(line.weightPt * kMmPerPoint / 2);
            LineItem item;
            item.weightPt = static_cast<float>(line.weightPt);
            item.color = line.color;
            const MmRect box = rect(line.left, top, line.width, line.height);
            switch (line.position) {
            case Line::Position::Top:
            case Line::Position::Bottom:
                item.x1 = box.x;
                item.x2 = box.right();
                item.y1 = item.y2 = line.position == Line::Position::Top ? box.y + half : box.bottom() - half;
                break;
            case Line::Position::Left:
            case Line::Position::Right:
                item.x1 = item.x2 = line.position == Line::Position::Left ? box.x + half : box.right() - half;
                item.y1 = box.y;
                item.y2 = box.bottom();
                break;
            }
            if (line.stretchWithBand)
                followers.emplace_back(out.items.size(), element);
            out.items.emplace_back(item);
            break;
        }
        case Element::Kind::Shape: {
            const auto& shape = static_cast<const Shape&>(*element);
            RectItem item;
            item.box = rect(shape.left, top, shape.width, shape.height);
            item.fill = shape.fill;
            item.border = shape.border;
            item.borderWeightPt = static_cast<float>(shape.borderWeightPt);
            if (shape.stretchWithBand)
                followers.emplace_back(out.items.size(), element);
            out.items.emplace_back(item);
            break;
        }
        case Element::Kind::Image: {
            const auto& image = static_cast<const Image&>(*element);
            if (!image.picture.isNull())
                out.items.emplace_back(
                    ImageItem{rect(image.left, top, image.width, image.height), m_document.addImage(image.picture)});
            break;
        }
        case Element::Kind::CheckBox: {
            const auto& box = static_cast<const CheckBox&>(*element);
            out.items.emplace_back(CheckBoxItem{rect(box.left, top, box.width, box.height), box.checked, box.color});
            break;
        }
        case Element::Kind::SubReport:
            break;  // printed by the generator between the pieces of its band
        }
    }
    const auto growth = static_cast<float>(out.height - std::max(0.0, pieceHeight));
    if (growth > 0) {
        for (const auto& [index, element] : followers) {
            if (auto* line = std::get_if<LineItem>(&out.items[index])) {
                if (line->x1 == line->x2)
                    line->y2 += growth;
            } else if (auto* shape = std::get_if<RectItem>(&out.items[index])) {
                shape->box.height += growth;
            }
        }
    }
    return out;
}

BandLayout BandRenderer::render(const Band& band)
{
    std::vector<const Element*> elements;
    for (const auto& element : band.elements())
        elements.push_back(element.get());
    return render(band, elements, 0.0, band.height);
}

void BandRenderer::renderText(const Band& band, const TextElement& element, const QString& text, double top,
                              double room, BandLayout& out)
{
    const TextMeasurer::Metrics& m = m_measurer.metrics(element.font);
    const bool wrap = element.wordWrap && !element.autoSize;
    std::vector<QString> lines = m_measurer.breakLines(element.font, text, element.width, wrap);
    std::vector<double> widths(lines.size());
    double widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        widths[i] = m_measurer.width(element.font, lines[i]);
        widest = std::max(widest, widths[i]);
    }

    double x = element.left;
    double width = element.width;
    if (element.autoSize) {
        if (element.alignment == Alignment::Right)
            x = element.left + element.width - widest;
        else if (element.alignment == Alignment::Center)
            x = element.left + (element.width - widest) / 2;
        width = widest;
    }
    const double designHeight = element.height > 0 ? element.height : m.lineSpacing;
    double height = designHeight;
    const double needed = static_cast<double>(lines.size()) * m.lineSpacing;
    if (element.stretch && needed > height) {
        // A band that does not grow keeps the element inside it.
        height = band.stretch ? needed : std::max(designHeight, std::min(needed, room));
    }
    // Lines below the box would only be clipped away: leave them out (the first one stays).
    std::size_t shown = lines.size();
    while (shown > 1 && static_cast<double>(shown) * m.lineSpacing > height + 1e-6)
        --shown;
    lines.resize(shown);

    PendingText t;
    t.item.box = rect(x, top, width, height);
    t.item.font = m_document.fontIndex(element.font);
    t.item.alignment = element.alignment;
    t.item.color = element.color;
    t.item.background = element.background;
    t.ascent = static_cast<float>(m.ascent);
    t.lineSpacing = static_cast<float>(m.lineSpacing);
    t.geometry.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        double lineX = x;
        if (element.alignment == Alignment::Right)
            lineX = x + width - widths[i];
        else if (element.alignment == Alignment::Center)
            lineX = x + (width - widths[i]) / 2;
        TextLine g;
        g.x = static_cast<float>(lineX);
        g.baseline = static_cast<float>(top + m.ascent + static_cast<double>(i) * m.lineSpacing);
        g.width = static_cast<float>(widths[i]);
        t.geometry.push_back(g);
    }
    t.lines = std::move(lines);
    if (band.stretch && element.stretch)
        out.height = std::max(out.height, top + height);
    // An empty transparent text draws nothing; most suppressed values are such.
    if (shown == 1 && t.lines.front().isEmpty() && qAlpha(element.background) == 0)
        return;
    out.items.emplace_back(std::move(t));
}

}  // namespace zorva::report
