#pragma once

// Paints pages of the page model. The viewer, the printer and the PDF file all draw through
// this one class, so what is printed is what was previewed.

#include "report/PageModel.h"

#include <QFont>
#include <QPointF>

#include <vector>

class QPainter;
class QPaintDevice;

namespace zorva::report {

class PageRenderer {
public:
    // The document must outlive the renderer.
    explicit PageRenderer(const Document& document);

    // Device units per millimetre at the device's own resolution (logical dots per inch / 25.4).
    static double unitsPerMm(const QPaintDevice& device);

    // Paints `page` with the sheet's top-left corner at `origin` (device units) and `scale`
    // device units per millimetre. The painter's clip is respected; the page background is
    // not painted (the viewer fills it, paper is white).
    void render(QPainter& painter, const Page& page, QPointF origin, double scale) const;

    // The font the devices draw `wanted` with: "Arial" is drawn with Liberation Sans, which has
    // the same metrics, so the engine's line breaks and widths hold on every machine.
    static QFont deviceFont(const FontSpec& wanted);

private:
    class ScaledFonts;

    const QFont& font(std::uint16_t index) const;

    const Document& m_document;
    // deviceFont() of the document's fonts; grows as generation adds fonts.
    mutable std::vector<QFont> m_fonts;
};

}  // namespace zorva::report
