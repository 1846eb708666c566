#include "report/PageSetup.h"

#include <algorithm>

namespace zorva::report {

namespace {

struct Size {
    double width;
    double height;
};

Size uprightSize(const PageSetup& setup)
{
    switch (setup.paper) {
    case PaperSize::A4:
        return {210.0, 297.0};
    case PaperSize::Letter:
        return {215.9, 279.4};
    case PaperSize::Custom:
        break;
    }
    return {setup.customWidthMm, setup.customHeightMm};
}

}  // namespace

double PageSetup::pageWidthMm() const
{
    const Size s = uprightSize(*this);
    return orientation == Orientation::Portrait ? std::min(s.width, s.height) : std::max(s.width, s.height);
}

double PageSetup::pageHeightMm() const
{
    const Size s = uprightSize(*this);
    return orientation == Orientation::Portrait ? std::max(s.width, s.height) : std::min(s.width, s.height);
}

}  // namespace zorva::report
