#pragma once

// The page header and page footer the application's listings share, as blocks a layout fills
// with its own element names, texts and places. What is the same everywhere (which elements,
// in which order, how they are set) is written once here; the names stay the layout's, since
// the windows set captions and pictures by name at print time. Positions and sizes in
// millimetres from the band's top-left corner.

#include "report/Band.h"
#include "report/Elements.h"

#include <QString>

#include <vector>

namespace zorva::report {

class Report;

// A label's name, caption and place; a height of 0 is one line of its font.
struct LabelPlace {
    QString name;
    QString caption;
    double left = 0, top = 0, width = 0, height = 0;
};
// An element's name and box; a height of 0 is one line of its font for a text.
struct BoxSpec {
    QString name;
    double left = 0, top = 0, width = 0, height = 0;
};
// A horizontal rule's name and box, as addRule takes them.
struct RulePlace {
    QString name;
    double left = 0, top = 0, width = 0, height = 0.265;
};

// The company logo at the top left, the report's title on the right with a rule under both,
// then one line per filter the report ran with: a caption ("Período:") and the value the
// report's owner fills.
struct PageHeaderBlock {
    double height = 0;
    BoxSpec logo;     // an empty picture the report's owner fills; no name: no logo
    LabelPlace title;  // right-aligned, keeping its right edge
    FontSpec titleFont;
    RulePlace rule;
    struct Filter {
        LabelPlace caption;
        LabelPlace value;
    };
    std::vector<Filter> filters;  // printed in this order
    FontSpec captionFont;
    FontSpec valueFont;
    bool fixedWidthValues = false;  // the values keep their width instead of following the text
};

// Sets up the report's page header band with the block and returns it, for the elements the
// layout prints below the filters (column captions, its closing rule).
Band& addPageHeader(Report& report, const PageHeaderBlock& block);

// A rule along the top, the software's name on the left, the user who printed when there is
// one, the print date and the page number, every text in one font.
struct PageFooterBlock {
    double height = 0;
    FontSpec font;
    RulePlace rule;
    LabelPlace software;
    LabelPlace userCaption;  // no name: no user printed
    BoxSpec user;           // a column of the report's own pipeline
    QString userColumn;
    LabelPlace printedCaption;
    BoxSpec printed;
    SystemVariable::Variable printedVariable = SystemVariable::Variable::PrintDate;
    QString printedFormat;  // empty: the short date format (and the long time format)
    LabelPlace pageCaption;
    BoxSpec pageNumber;               // right-aligned
    bool pageNumberFitsText = false;  // the box shrinks to the number, keeping its right edge
};

// Sets up the report's page footer band with the block and returns it.
Band& addPageFooter(Report& report, const PageFooterBlock& block);

}  // namespace zorva::report
