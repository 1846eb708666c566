/*
 * Draws a fixed-size 24-bit picture into a row-major pixel vector and turns it into the bytes of
 * an uncompressed BMP file. Every drawing call ends in set, which drops any pixel outside the
 * picture, so rectangles, discs and text may overhang the edges without harm to memory. drawText
 * stamps each glyph bit as a scale-sized square through fillRect. toBmp writes both headers and
 * then the rows from the bottom up, reversing the top-first storage. companyLogo puts a disc,
 * centred initials and three bars on a white 240 by 80 canvas.
 */
#include "sample/Emblem.h"

#include <array>

namespace zorva::erpdb::sample {
namespace {

// 5x7 capitals, one byte per row, the five low bits from left (bit 4) to right (bit 0).
constexpr std::array<std::array<std::uint8_t, 7>, 26> kGlyphs = {{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04},  // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Z
}};

// Appends the value least significant byte first, as the BMP headers need; e.g. 54 with four bytes
// gives 0x36, 0, 0, 0, and with two bytes only the two low bytes are kept.
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

// Both dimensions are widened to size_t before multiplying, so the pixel count is not computed in
// int; every pixel starts as the background.
Emblem::Emblem(int width, int height, Rgb background)
    : m_width(width),
      m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background)
{}

void Emblem::set(int x, int y, Rgb colour)
{
    // Out-of-range coordinates are ignored rather than written, which is what lets fillRect,
    // fillCircle and drawText clip shapes at the edges.
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] =
            colour;
}

Rgb Emblem::pixel(int x, int y) const
{
    // Reads the top-first vector directly with no range check, so callers must keep 0 <= x < width
    // and 0 <= y < height.
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

void Emblem::fillRect(int left, int top, int width, int height, Rgb colour)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            set(x, y, colour);
}

void Emblem::fillCircle(int centreX, int centreY, int radius, Rgb colour)
{
    // Scans the square around the centre and keeps points whose squared distance is at most radius
    // squared; radius 36 scans x and y from -36 to 36.
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius)
                set(centreX + x, centreY + y, colour);
}

void Emblem::drawText(std::string_view letters, int left, int top, int scale, Rgb colour)
{
    int penX = left;
    for (const char letter : letters) {
        // Characters outside A-Z draw nothing but still advance the pen below, so a space or a
        // lower-case letter leaves a blank cell.
        if (letter >= 'A' && letter <= 'Z') {
            const auto& glyph = kGlyphs[static_cast<std::size_t>(letter - 'A')];
            // The mask 0x10 >> column tests column 0 against bit 4 and column 4 against bit 0,
            // matching the table's left-to-right layout.
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (glyph[static_cast<std::size_t>(row)] & (0x10 >> column))
                        fillRect(penX + column * scale, top + row * scale, scale, scale, colour);
        }
        penX += 6 * scale;  // five pixels of letter and one of spacing
    }
}

std::vector<std::uint8_t> Emblem::toBmp() const
{
    // Each row holds three bytes per pixel rounded up to a multiple of four: width 240 gives 720,
    // already aligned, while width 5 gives 15, rounded to 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(m_width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(m_height);
    // The 14-byte file header plus the 40-byte info header, so the pixels start at byte 54.
    constexpr std::uint32_t headerBytes = 14 + 40;

    std::vector<std::uint8_t> out;
    out.reserve(headerBytes + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    // Total file size: the headers plus every padded row.
    putLittleEndian(out, headerBytes + pixelBytes, 4);
    putLittleEndian(out, 0, 4);            // reserved
    putLittleEndian(out, headerBytes, 4);  // offset of the pixels
    putLittleEndian(out, 40, 4);           // BITMAPINFOHEADER
    putLittleEndian(out, static_cast<std::uint32_t>(m_width), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(m_height), 4);  // positive: bottom-up
    putLittleEndian(out, 1, 2);                                     // planes
    putLittleEndian(out, 24, 2);                                    // bits per pixel
    putLittleEndian(out, 0, 4);                                     // BI_RGB, no compression
    putLittleEndian(out, pixelBytes, 4);
    putLittleEndian(out, 2835, 4);  // 72 dots per inch, in dots per metre
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 0, 4);  // no palette
    putLittleEndian(out, 0, 4);

    // A positive height marks the file as bottom-up, while m_pixels keeps the top row first, so
    // rows are written from the last stored row to the first.
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x) {
            const Rgb p = pixel(x, y);
            out.push_back(p.blue);
            out.push_back(p.green);
            out.push_back(p.red);
        }
        // Zero bytes fill the row from its width times three up to rowBytes; none are written when
        // the width is already aligned.
        for (std::uint32_t pad = static_cast<std::uint32_t>(m_width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

Emblem Emblem::companyLogo(std::string_view initials, Rgb colour, Rgb accent)
{
    constexpr Rgb white{255, 255, 255};
    Emblem logo(240, 80, white);
    logo.fillCircle(40, 40, 36, colour);
    // Two letters of scale 5 are 55 pixels wide and 35 high: centred in the disc.
    const int scale = 5;
    const int textWidth = static_cast<int>(initials.size()) * 6 * scale - scale;
    // With two letters the left edge is 40 - 55/2 = 13 and the top is 40 - 35/2 = 23 in integer
    // division, placing the text block around the disc centre (40, 40).
    logo.drawText(initials, 40 - textWidth / 2, 40 - 7 * scale / 2, scale, white);
    // The bars start at x 88, past the disc's right edge at 76, and each is narrower and thinner
    // than the one above; the middle one takes the accent colour.
    logo.fillRect(88, 22, 144, 14, colour);
    logo.fillRect(88, 44, 112, 8, accent);
    logo.fillRect(88, 58, 80, 4, colour);
    return logo;
}

}  // namespace zorva::erpdb::sample
