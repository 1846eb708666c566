#include "report/PageRenderer.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>

namespace zorva::report {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
QRectF toDevice(const MmRect& box, QPointF origin, double scale)
{
    return QRectF(origin.x() + box.x * scale, origin.y() + box.y * scale, box.width * scale, box.height * scale);
}

QPointF toDevice(float x, float y, QPointF origin, double scale)
{
    return QPointF(origin.x() + x * scale, origin.y() + y * scale);
}

QColor colorOf(QRgb rgba)
{
    return QColor::fromRgba(rgba);
}

bool visible(QRgb rgba)
{
    return qAlpha(rgba) != 0;
}

QPen linePen(QRgb color, float weightPt, double scale)
{
    // A weight of 0 stays a hairline: Qt draws width 0 as one device pixel.
    QPen pen(colorOf(color), std::max(0.0, weightPt * kMmPerPoint * scale), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

}  // namespace

// The document's fonts sized for one device and scale, built as the page first uses them.
class PageRenderer::ScaledFonts {
public:
    ScaledFonts(const PageRenderer& renderer, const QPaintDevice* device, double scale) : m_renderer(renderer)
    {
        // A point size becomes pixels through the device's resolution; scaling it by
        // scale / unitsPerMm lands it on the requested zoom.
        m_factor = device ? scale / (device->logicalDpiY() / 25.4) : 1.0;
    }

    const QFont& font(std::uint16_t index)
    {
        auto it = m_fonts.find(index);
        if (it == m_fonts.end()) {
            QFont f = m_renderer.font(index);
            f.setPointSizeF(f.pointSizeF() * m_factor);
            it = m_fonts.emplace(index, f).first;
        }
        return it->second;
    }

private:
    const PageRenderer& m_renderer;
    double m_factor = 1.0;
    std::map<std::uint16_t, QFont> m_fonts;
};

PageRenderer::PageRenderer(const Document& document) : m_document(document) {}

double PageRenderer::unitsPerMm(const QPaintDevice& device)
{
    return device.logicalDpiX() / 25.4;
}

QFont PageRenderer::deviceFont(const FontSpec& wanted)
{
    QFont font = toQFont(wanted);
    if (wanted.family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        font.setFamilies({QStringLiteral("Liberation Sans"), wanted.family});
    return font;
}

const QFont& PageRenderer::font(std::uint16_t index) const
{
    const std::vector<FontSpec>& wanted = m_document.fonts();
    while (m_fonts.size() < wanted.size())
        m_fonts.push_back(deviceFont(wanted[m_fonts.size()]));
    if (index < m_fonts.size())
        return m_fonts[index];
    static const QFont fallback = deviceFont(FontSpec{});
    return fallback;
}

void PageRenderer::render(QPainter& painter, const Page& page, QPointF origin, double scale) const
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setBrush(Qt::NoBrush);

    ScaledFonts fonts(*this, painter.device(), scale);
    for (const DrawItem& drawItem : page.items()) {
        if (const auto* text = std::get_if<TextItem>(&drawItem)) {
            const QRectF box = toDevice(text->box, origin, scale);
            if (visible(text->background))
                painter.fillRect(box, colorOf(text->background));
            const std::span<const TextLine> lines = page.lines(*text);
            if (lines.empty())
                continue;
            const std::optional<MmRect> clip = textClip(page, *text);
            if (clip) {
                painter.save();
                painter.setClipRect(toDevice(*clip, origin, scale), Qt::IntersectClip);
            }
            painter.setFont(fonts.font(text->font));
            painter.setPen(colorOf(text->color));
            // The engine placed each line for the item's alignment with these very font
            // metrics (unhinted, so they scale to any device): drawing never measures again.
            for (const TextLine& line : lines)
                painter.drawText(toDevice(line.x, line.baseline, origin, scale), page.text(line).toString());
            if (clip)
                painter.restore();
        } else if (const auto* line = std::get_if<LineItem>(&drawItem)) {
            painter.setPen(linePen(line->color, line->weightPt, scale));
            painter.drawLine(toDevice(line->x1, line->y1, origin, scale), toDevice(line->x2, line->y2, origin, scale));
        } else if (const auto* rect = std::get_if<RectItem>(&drawItem)) {
            const QRectF box = toDevice(rect->box, origin, scale);
            if (visible(rect->fill))
                painter.fillRect(box, colorOf(rect->fill));
            if (visible(rect->border)) {
                painter.setPen(linePen(rect->border, rect->borderWeightPt, scale));
                painter.drawRect(box);
            }
        } else if (const auto* image = std::get_if<ImageItem>(&drawItem)) {
            const std::vector<QImage>& images = m_document.images();
            if (image->image < images.size())
                painter.drawImage(toDevice(image->box, origin, scale), images[image->image]);
        } else if (const auto* check = std::get_if<CheckBoxItem>(&drawItem)) {
            const QRectF box = toDevice(check->box, origin, scale);
            const double side = std::min(box.width(), box.height());
            painter.setPen(linePen(check->color, 0.75f, scale));
            painter.drawRect(box);
            if (check->checked) {
                QPen mark(colorOf(check->color), side * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                painter.setPen(mark);
                const QPointF points[] = {
                    {box.left() + box.width() * 0.2, box.top() + box.height() * 0.55},
                    {box.left() + box.width() * 0.42, box.top() + box.height() * 0.78},
                    {box.left() + box.width() * 0.8, box.top() + box.height() * 0.22},
                };
                painter.drawPolyline(points, 3);
            }
        }
    }
    painter.restore();
}

}  // namespace zorva::report
