#include "PageLayouts.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>

namespace zorva::report {

QPageLayout sheetLayout(const PageSetup& setup)
{
    QPageSize size;
    switch (setup.paper) {
    case PaperSize::A4:
        size = QPageSize(QPageSize::A4);
        break;
    case PaperSize::Letter:
        size = QPageSize(QPageSize::Letter);
        break;
    case PaperSize::Custom: {
        // Upright sheet; the orientation turns it.
        const double narrow = std::min(setup.customWidthMm, setup.customHeightMm);
        const double tall = std::max(setup.customWidthMm, setup.customHeightMm);
        size = QPageSize(QSizeF(narrow, tall), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        break;
    }
    }
    const auto orientation =
        setup.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPageLayout layout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

}  // namespace zorva::report
