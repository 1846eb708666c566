#pragma once

#include "BandLayout.h"

#include "report/Band.h"

#include <span>

namespace zorva::report {

class Document;
class TextMeasurer;

// Where the texts of data-bound elements come from while a band is laid out.
class RenderSource {
public:
    virtual ~RenderSource() = default;
    virtual QString fieldText(const DBText& element) = 0;
    virtual QString calcText(const DBCalc& element) = 0;
    virtual QString systemText(const SystemVariable& element) = 0;
    // The text this element printed last on the page, when it prints only changes.
    virtual const QString* lastPrinted(const DBText& element) = 0;
};

// Lays out the elements of a band: texts measured and broken into lines, growing elements
// and the band grown to fit them, lines and shapes that follow the band stretched.
class BandRenderer {
public:
    BandRenderer(TextMeasurer& measurer, Document& document, RenderSource& source);

    // The elements given (all of the band, or those of one piece of it) with their tops
    // taken from `pieceTop`; `pieceHeight` is the design height of the piece.
    BandLayout render(const Band& band, std::span<const Element* const> elements, double pieceTop, double pieceHeight);
    // All of the band at its design height.
    BandLayout render(const Band& band);

private:
    void renderText(const Band& band, const TextElement& element, const QString& text, double top, double room,
                    BandLayout& out);

    TextMeasurer& m_measurer;
    Document& m_document;
    RenderSource& m_source;
};

}  // namespace zorva::report
