#pragma once

// Building blocks for report layouts written in code: one call adds a configured element to
// a band, so a layout reads as a list of what it prints and where, and every layout sets an
// element's properties the same way. Positions and sizes in millimetres from the band's
// top-left corner, fonts in points. Each returns the element it added for the few settings
// a layout changes beyond these (a stretching memo, suppressed repeated values).

#include "report/Band.h"
#include "report/Elements.h"

#include <QRgb>
#include <QString>

#include <initializer_list>
#include <vector>

namespace zorva::report {

enum class FontStyle { Regular, Bold, Italic };

// Every layout of the application prints in Arial.
FontSpec arial(double points, FontStyle style = FontStyle::Regular);

// A transparent caption. Its width follows the text (a right-aligned one keeps its right
// edge) unless fixedWidth.
Label& addLabel(Band& band, const QString& name, const QString& caption, Alignment alignment, const FontSpec& font,
                double left, double top, double width, bool fixedWidth = false);
// A column of the report's own pipeline, in a display format (empty: the general form).
DBText& addField(Band& band, const QString& name, const QString& column, const QString& format, Alignment alignment,
                 const FontSpec& font, double left, double top, double width);
// A running sum of a column; an empty reset group sums over the whole report.
DBCalc& addSum(Band& band, const QString& name, const QString& column, const QString& format, Alignment alignment,
               const FontSpec& font, double left, double top, double width, const QString& resetGroup = QString());
// A horizontal rule (0.75 pt) along the top edge of its box.
Line& addRule(Band& band, const QString& name, double left, double top, double width, double height = 0.265);
// A vertical rule starting at x.
Line& addVerticalRule(Band& band, const QString& name, double x, double top, double height);
// A frame, black, filled with `fill` (alpha 0: not filled).
Shape& addBox(Band& band, const QString& name, double left, double top, double width, double height, QRgb fill = 0);

// One row of a table of column captions or of column fields, as layouts list them.
struct ColumnCaption {
    const char* name;     // UTF-8
    const char* caption;  // UTF-8
    double left, top, width;
    bool fixedWidth = false;
};
struct ColumnField {
    const char* name;
    const char* column;
    QString format;
    Alignment alignment;
    double left, width;
};
// The captions over a table's columns, in one font and alignment.
void addColumnCaptions(Band& band, std::initializer_list<ColumnCaption> captions, const FontSpec& font,
                       Alignment alignment);
// A table's fields at the top of the band, in one font; returned in the order given.
std::vector<DBText*> addColumnFields(Band& band, std::initializer_list<ColumnField> fields, const FontSpec& font);

}  // namespace zorva::report
