#include "report/LayoutBlocks.h"

namespace zorva::report {

FontSpec arial(double points, FontStyle style)
{
    FontSpec font;
    font.family = QStringLiteral("Arial");
    font.pointSize = points;
    font.bold = style == FontStyle::Bold;
    font.italic = style == FontStyle::Italic;
    return font;
}

Label& addLabel(Band& band, const QString& name, const QString& caption, Alignment alignment, const FontSpec& font,
                double left, double top, double width, bool fixedWidth)
{
    auto& element = band.add<Label>(name, left, top, width);
    element.caption = caption;
    element.alignment = alignment;
    element.font = font;
    element.autoSize = !fixedWidth;
    return element;
}

DBText& addField(Band& band, const QString& name, const QString& column, const QString& format, Alignment alignment,
                 const FontSpec& font, double left, double top, double width)
{
    auto& element = band.add<DBText>(name, left, top, width);
    element.column = column;
    element.displayFormat = format;
    element.alignment = alignment;
    element.font = font;
    return element;
}

DBCalc& addSum(Band& band, const QString& name, const QString& column, const QString& format, Alignment alignment,
               const FontSpec& font, double left, double top, double width, const QString& resetGroup)
{
    auto& element = band.add<DBCalc>(name, left, top, width);
    element.column = column;
    element.displayFormat = format;
    element.alignment = alignment;
    element.font = font;
    element.resetGroup = resetGroup;
    return element;
}

Line& addRule(Band& band, const QString& name, double left, double top, double width, double height)
{
    auto& element = band.add<Line>(name, left, top, width, height);
    element.position = Line::Position::Top;
    return element;
}

Line& addVerticalRule(Band& band, const QString& name, double x, double top, double height)
{
    auto& element = band.add<Line>(name, x, top, 0, height);
    element.position = Line::Position::Left;
    return element;
}

Shape& addBox(Band& band, const QString& name, double left, double top, double width, double height, QRgb fill)
{
    auto& element = band.add<Shape>(name, left, top, width, height);
    element.fill = fill;
    return element;
}

void addColumnCaptions(Band& band, std::initializer_list<ColumnCaption> captions, const FontSpec& font,
                       Alignment alignment)
{
    for (const ColumnCaption& c : captions)
        addLabel(band, QString::fromUtf8(c.name), QString::fromUtf8(c.caption), alignment, font, c.left, c.top, c.width,
                 c.fixedWidth);
}

std::vector<DBText*> addColumnFields(Band& band, std::initializer_list<ColumnField> fields, const FontSpec& font)
{
    std::vector<DBText*> created;
    for (const ColumnField& f : fields)
        created.push_back(&addField(band, QString::fromUtf8(f.name), QString::fromUtf8(f.column), f.format, f.alignment,
                                    font, f.left, 0.000, f.width));
    return created;
}

}  // namespace zorva::report
