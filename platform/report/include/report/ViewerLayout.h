#pragma once

// Where the page viewer puts a page for a zoom, and which scroll bars it needs. Plain
// arithmetic in screen pixels, kept apart from the widget so it can be checked on its own.

#include <QRect>
#include <QSize>
#include <QSizeF>

namespace zorva::report {

enum class ZoomSetting {
    PageWidth,   // the page and its dead space fill the viewer's width
    WholePage,   // the whole page and its dead space fit the viewer
    Percentage,  // a fixed zoom, 100 % being the page's real size on the screen
};

class ViewerLayout {
public:
    static constexpr int kMinPercentage = 1;
    static constexpr int kMaxPercentage = 1000;

    struct Input {
        QSizeF pageMm;                   // the sheet, millimetres
        double pixelsPerMm = 96 / 25.4;  // screen pixels per millimetre at 100 %
        ZoomSetting zoom = ZoomSetting::PageWidth;
        int percentage = 100;         // for ZoomSetting::Percentage; clamped to the limits above
        int deadSpace = 30;           // pixels around the page
        QSize available;              // the viewport when no scroll bar is shown
        int verticalBarWidth = 0;     // what a vertical scroll bar takes from the width
        int horizontalBarHeight = 0;  // what a horizontal scroll bar takes from the height
    };

    struct Result {
        double scale = 0;    // pixels per millimetre
        int percentage = 0;  // the zoom in effect, rounded
        QSize content;       // the page plus its dead space on every side
        QSize viewport;      // the available size less the scroll bars shown
        bool horizontalBar = false;
        bool verticalBar = false;
        QRect page;             // the page in scroll-area coordinates (position 0, 0)
        int horizontalMax = 0;  // the largest scroll positions
        int verticalMax = 0;
    };

    static Result compute(const Input& input);
};

}  // namespace zorva::report
