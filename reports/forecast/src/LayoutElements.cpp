/*
 * Thin builders that each add one element to a band, set its caption, column, format, alignment,
 * font or fill, and return it so callers can change more. Positions go straight to Band::add. The
 * two table helpers loop over initializer lists and reuse label and field, so every element one
 * call makes shares a font.
 */
#include "LayoutElements.h"

namespace forecast_layout {

// Style holds a single value, so a spec comes out bold or italic but never both.
rp::FontSpec arial(double points, Style style)
{
    rp::FontSpec font;
    font.family = QStringLiteral("Arial");
    font.pointSize = points;
    font.bold = style == Style::Bold;
    font.italic = style == Style::Italic;
    return font;
}

rp::Label& label(rp::Band& band, const QString& name, const QString& caption, rp::Alignment alignment,
                 const rp::FontSpec& font, double left, double top, double width, bool fixedWidth)
{
    auto& element = band.add<rp::Label>(name, left, top, width);
    element.caption = caption;
    element.alignment = alignment;
    element.font = font;
    // A fixed-width label keeps the width it was given; any other label sizes to its caption.
    element.autoSize = !fixedWidth;
    return element;
}

rp::DBText& field(rp::Band& band, const QString& name, const QString& column, const QString& format,
                  rp::Alignment alignment, const rp::FontSpec& font, double left, double top, double width)
{
    auto& element = band.add<rp::DBText>(name, left, top, width);
    element.column = column;
    element.displayFormat = format;
    element.alignment = alignment;
    element.font = font;
    return element;
}

rp::DBCalc& sum(rp::Band& band, const QString& name, const QString& column, const QString& format, double left,
                double top, double width, const QString& resetGroup)
{
    auto& element = band.add<rp::DBCalc>(name, left, top, width);
    element.column = column;
    element.displayFormat = format;
    element.alignment = rp::Alignment::Right;
    // Every sum gets this font, whatever the band around it.
    element.font = arial(8, Style::Bold);
    element.resetGroup = resetGroup;
    return element;
}

rp::Line& rule(rp::Band& band, const QString& name, double left, double top, double width, double height)
{
    auto& element = band.add<rp::Line>(name, left, top, width, height);
    element.position = rp::Line::Position::Top;
    return element;
}

rp::Line& verticalRule(rp::Band& band, const QString& name, double x, double top, double height)
{
    // A zero width with the left edge as position gives a vertical line at x of the given height.
    auto& element = band.add<rp::Line>(name, x, top, 0, height);
    element.position = rp::Line::Position::Left;
    return element;
}

rp::Shape& box(rp::Band& band, const QString& name, double left, double top, double width, double height, QRgb fill)
{
    auto& element = band.add<rp::Shape>(name, left, top, width, height);
    element.fill = fill;
    return element;
}

void columnCaptions(rp::Band& band, std::initializer_list<ColumnCaption> captions, const rp::FontSpec& font)
{
    for (const ColumnCaption& c : captions)
        label(band, QString::fromUtf8(c.name), QString::fromUtf8(c.caption), rp::Alignment::Right, font, c.left, c.top,
              c.width, c.fixedWidth);
}

std::vector<rp::DBText*> columnFields(rp::Band& band, std::initializer_list<ColumnField> fields,
                                      const rp::FontSpec& font)
{
    std::vector<rp::DBText*> created;
    for (const ColumnField& f : fields)
        created.push_back(&field(band, QString::fromUtf8(f.name), QString::fromUtf8(f.column), f.format, f.alignment,
                                 font, f.left, 0.000, f.width));
    return created;
}

}  // namespace forecast_layout
