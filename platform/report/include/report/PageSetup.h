#pragma once

namespace zorva::report {

enum class PaperSize { A4, Letter, Custom };
enum class Orientation { Portrait, Landscape };

// Paper and margins of a report, in millimetres.
struct PageSetup {
    PaperSize paper = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    // Sheet size for PaperSize::Custom, given upright (width <= height is not required).
    double customWidthMm = 210.0;
    double customHeightMm = 297.0;
    double marginLeftMm = 6.35;
    double marginTopMm = 6.35;
    double marginRightMm = 6.35;
    double marginBottomMm = 6.35;

    // The sheet as it is printed, orientation applied.
    double pageWidthMm() const;
    double pageHeightMm() const;
    // The area inside the margins.
    double printableWidthMm() const { return pageWidthMm() - marginLeftMm - marginRightMm; }
    double printableHeightMm() const { return pageHeightMm() - marginTopMm - marginBottomMm; }

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

}  // namespace zorva::report
