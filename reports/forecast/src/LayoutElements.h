#pragma once

// Small builders for the elements of the forecast layouts. Positions and sizes in millimetres
// from the band's top-left corner, fonts in points; every text is Arial, black.

#include <report/Band.h>
#include <report/Elements.h>

#include <QString>

#include <initializer_list>
#include <vector>

namespace forecast_layout {

namespace rp = zorva::report;

// Display formats of the printed numbers and dates.
inline const QString kQuantityFormat = QStringLiteral("#,0;-#,0");
inline const QString kWeightFormat = QStringLiteral("#,0.000;-#,0.000");
inline const QString kValueFormat = QStringLiteral("#,0.00;-#,0.00");
inline const QString kUnitValueFormat = QStringLiteral("#,0.0000;-#,0.0000");
inline const QString kDateFormat = QStringLiteral("dd/mm/yyyy");

enum class Style { Regular, Bold, Italic };

rp::FontSpec arial(double points, Style style = Style::Regular);

// A transparent caption. Its width follows the text (a right-aligned one keeps its right
// edge) unless fixedWidth.
rp::Label& label(rp::Band& band, const QString& name, const QString& caption, rp::Alignment alignment,
                 const rp::FontSpec& font, double left, double top, double width, bool fixedWidth = false);
// A column of the report's own pipeline.
rp::DBText& field(rp::Band& band, const QString& name, const QString& column, const QString& format,
                  rp::Alignment alignment, const rp::FontSpec& font, double left, double top, double width);
// One row of a table of column captions or column fields.
struct ColumnCaption {
    const char* name;
    const char* caption;
    double left, top, width;
    bool fixedWidth = false;
};
struct ColumnField {
    const char* name;
    const char* column;
    QString format;
    rp::Alignment alignment;
    double left, width;
};
// Right-aligned captions of the columns, in one font.
void columnCaptions(rp::Band& band, std::initializer_list<ColumnCaption> captions, const rp::FontSpec& font);
// Fields at the top of the band, in one font; returned in the order given.
std::vector<rp::DBText*> columnFields(rp::Band& band, std::initializer_list<ColumnField> fields,
                                      const rp::FontSpec& font);
// A bold 8 pt right-aligned running sum; an empty reset group sums over the whole report.
rp::DBCalc& sum(rp::Band& band, const QString& name, const QString& column, const QString& format, double left,
                double top, double width, const QString& resetGroup = QString());
// A horizontal rule along the top edge of its box.
rp::Line& rule(rp::Band& band, const QString& name, double left, double top, double width, double height = 0.265);
// A vertical rule starting at x.
rp::Line& verticalRule(rp::Band& band, const QString& name, double x, double top, double height);
rp::Shape& box(rp::Band& band, const QString& name, double left, double top, double width, double height,
               QRgb fill = 0);

}  // namespace forecast_layout
