#include "report/ViewerLayout.h"

#include <algorithm>
#include <cmath>

namespace zorva::report {

namespace {

int pixels(double value)
{
    return static_cast<int>(std::lround(value));
}

}  // namespace

ViewerLayout::Result ViewerLayout::compute(const Input& input)
{
    Result r;
    const double pageW = std::max(input.pageMm.width(), 1.0);
    const double pageH = std::max(input.pageMm.height(), 1.0);
    const int dead = std::max(0, input.deadSpace);
    const QSize avail(std::max(0, input.available.width()), std::max(0, input.available.height()));
    const double minScale = input.pixelsPerMm * kMinPercentage / 100.0;
    auto fitWidth = [&](int width) { return std::max(minScale, (width - 2.0 * dead) / pageW); };
    auto contentOf = [&](double scale) {
        return QSize(pixels(pageW * scale) + 2 * dead, pixels(pageH * scale) + 2 * dead);
    };

    switch (input.zoom) {
    case ZoomSetting::PageWidth:
        r.scale = fitWidth(avail.width());
        if (contentOf(r.scale).height() > avail.height()) {
            // The page runs below the viewer: the vertical bar takes its share of the width.
            r.verticalBar = true;
            r.scale = fitWidth(avail.width() - input.verticalBarWidth);
        }
        break;
    case ZoomSetting::WholePage:
        r.scale =
            std::max(minScale, std::min((avail.width() - 2.0 * dead) / pageW, (avail.height() - 2.0 * dead) / pageH));
        break;
    case ZoomSetting::Percentage:
        r.scale = input.pixelsPerMm * std::clamp(input.percentage, kMinPercentage, kMaxPercentage) / 100.0;
        break;
    }

    r.content = contentOf(r.scale);
    // Bars as needed; one bar can make the other necessary.
    r.verticalBar = r.verticalBar || r.content.height() > avail.height();
    r.horizontalBar = r.content.width() > avail.width() - (r.verticalBar ? input.verticalBarWidth : 0);
    if (r.horizontalBar && !r.verticalBar)
        r.verticalBar = r.content.height() > avail.height() - input.horizontalBarHeight;
    r.viewport = QSize(std::max(0, avail.width() - (r.verticalBar ? input.verticalBarWidth : 0)),
                       std::max(0, avail.height() - (r.horizontalBar ? input.horizontalBarHeight : 0)));

    r.percentage = pixels(r.scale / input.pixelsPerMm * 100.0);
    r.horizontalMax = std::max(0, r.content.width() - r.viewport.width());
    r.verticalMax = std::max(0, r.content.height() - r.viewport.height());

    // A page smaller than the viewer sits in its middle.
    const QSize pageSize(r.content.width() - 2 * dead, r.content.height() - 2 * dead);
    const int x = r.content.width() < r.viewport.width() ? (r.viewport.width() - pageSize.width()) / 2 : dead;
    const int y = r.content.height() < r.viewport.height() ? (r.viewport.height() - pageSize.height()) / 2 : dead;
    r.page = QRect(QPoint(x, y), pageSize);
    return r;
}

}  // namespace zorva::report
