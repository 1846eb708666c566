#pragma once

// Draws pages of the page model into a PDF with cairo. Texts are set with the font files the
// engine measured them with (found through fontconfig, loaded with FreeType, unhinted), glyph by
// glyph at the engine's positions, so the PDF needs no text layout of its own.

#include "report/PageModel.h"

#include <QString>

#include <memory>

class QIODevice;

namespace zorva::report {

class CairoPdfWriter {
public:
    // Writes to `out` (already open); the document must outlive the writer.
    CairoPdfWriter(const Document& document, QIODevice& out, const QString& title, const QString& creator);
    ~CairoPdfWriter();
    CairoPdfWriter(const CairoPdfWriter&) = delete;
    CairoPdfWriter& operator=(const CairoPdfWriter&) = delete;

    // Draws `page` as the next sheet; throws DeviceError when cairo or the output fails.
    void addPage(const Page& page);
    // Completes the file; throws DeviceError when cairo or the output fails.
    void finish();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace zorva::report
