#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zorva::erpdb::sample {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
};

// A 24-bit picture drawn in memory and saved as a Windows bitmap file, which is what the
// ERP keeps as a company's logo.
class Emblem {
public:
    Emblem(int width, int height, Rgb background);

    void fillRect(int left, int top, int width, int height, Rgb colour);
    void fillCircle(int centreX, int centreY, int radius, Rgb colour);
    // Upper-case letters A-Z in a 5x7 pixel font, each pixel drawn as a scale x scale square.
    void drawText(std::string_view letters, int left, int top, int scale, Rgb colour);

    Rgb pixel(int x, int y) const;
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The bytes of a .bmp file: BITMAPFILEHEADER, BITMAPINFOHEADER, rows bottom-up
    // in blue-green-red order, each padded to a multiple of four bytes.
    std::vector<std::uint8_t> toBmp() const;

    // A company logo: a disc with the initials and two stripes, 240 x 80 pixels.
    static Emblem companyLogo(std::string_view initials, Rgb colour, Rgb accent);

private:
    void set(int x, int y, Rgb colour);

    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;  // top row first
};

}  // namespace zorva::erpdb::sample
