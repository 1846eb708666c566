#pragma once

#include "report/PageModel.h"

#include <QString>

#include <utility>
#include <variant>
#include <vector>

namespace zorva::report {

class DBText;

// A text item before it is placed: its lines still carry their own strings.
struct PendingText {
    TextItem item;
    std::vector<QString> lines;
    std::vector<TextLine> geometry;  // baseline and x relative like the item's box
    float ascent = 0;                // of the item's font, to cut between lines
    float lineSpacing = 0;
};

using PendingItem = std::variant<PendingText, LineItem, RectItem, ImageItem, CheckBoxItem>;

// One band (or a piece of one) laid out: items relative to the piece's top-left corner.
struct BandLayout {
    double height = 0;
    std::vector<PendingItem> items;
    // Values of elements that print only when they change: remembered once placed.
    std::vector<std::pair<const DBText*, QString>> printedValues;

    bool isEmpty() const { return items.empty() && height <= 0; }

    // Splits at `cut` (mm from the top) between text lines: the part above stays here, the
    // rest is returned with positions from its own top. The cut moves up to the top of a
    // line that would be cut through, unless that leaves nothing above it.
    BandLayout splitAt(double cut);
    // Adds the items to a page with the piece's top-left corner at (x, y).
    void placeOn(Page& page, double x, double y) const;
};

}  // namespace zorva::report
