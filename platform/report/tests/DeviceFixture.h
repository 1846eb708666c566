#pragma once

// Small documents for the device and viewer tests, built the way the engine builds them.

#include "report/PageModel.h"

#include <QString>

#include <memory>

namespace zorva::report::testing {

// Creates the QApplication the fonts, pictures and widgets need (once per test program).
void ensureApplication();

// Adds a one-line text item whose line is measured and placed for its alignment.
void addText(Document& document, Page& page, const QString& text, MmRect box, Alignment alignment = Alignment::Left,
             FontSpec font = {});

// The text of row `row` on page `page` (1-based) of sampleDocument().
QString rowText(int page, int row);

// A4 landscape, `pages` pages, generated on demand. Each page has a title "Relatório de
// teste - página N", kRows rows of text (left and right aligned), rules, a grey filled
// rectangle at kFilledBox, a picture and a checked check box. When `failAfter` >= 0
// generation throws std::runtime_error once that many pages exist. `mostPagesHeld`, when given,
// is raised to the most generated pages the document held at once.
constexpr int kRows = 5;
constexpr MmRect kFilledBox{200.0f, 150.0f, 40.0f, 20.0f};
constexpr QRgb kFillColor = 0xff2060c0;
std::unique_ptr<Document> sampleDocument(int pages, int failAfter = -1, int* mostPagesHeld = nullptr);

}  // namespace zorva::report::testing
