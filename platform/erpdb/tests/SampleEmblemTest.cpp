#include "sample/Emblem.h"
#include "sample/Random.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace zorva::erpdb::sample {
namespace {

// Rows of a .bmp file are padded to four bytes and stored bottom-up in blue-green-red
// order; widths whose rows need 0 to 3 bytes of padding, and a reader that knows the
// format, show whether both are right.
TEST(SampleEmblemTest, BitmapFileDecodesToTheDrawnPixels)
{
    const struct {
        int width, height;
    } sizes[] = {{4, 3}, {5, 2}, {6, 1}, {7, 4}, {240, 80}};
    const Rgb red{200, 10, 20}, blue{10, 30, 220}, white{255, 255, 255};
    for (const auto& size : sizes) {
        Emblem emblem(size.width, size.height, white);
        emblem.fillRect(0, 0, 1, 1, red);                              // top-left
        emblem.fillRect(size.width - 1, size.height - 1, 1, 1, blue);  // bottom-right
        const std::vector<std::uint8_t> bmp = emblem.toBmp();

        const std::size_t rowBytes = (static_cast<std::size_t>(size.width) * 3 + 3) / 4 * 4;
        EXPECT_EQ(bmp.size(), 54 + rowBytes * static_cast<std::size_t>(size.height)) << size.width;
        std::uint32_t declaredSize = 0;
        std::memcpy(&declaredSize, bmp.data() + 2, 4);
        EXPECT_EQ(declaredSize, bmp.size());

        QImage image;
        ASSERT_TRUE(image.loadFromData(bmp.data(), static_cast<int>(bmp.size()), "BMP")) << size.width;
        ASSERT_EQ(image.size(), QSize(size.width, size.height));
        EXPECT_EQ(image.pixel(0, 0), qRgb(200, 10, 20)) << size.width;
        EXPECT_EQ(image.pixel(size.width - 1, size.height - 1), qRgb(10, 30, 220)) << size.width;
        if (size.width > 1) {
            EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255)) << size.width;
        }
    }
}

TEST(SampleEmblemTest, CompanyLogoShowsItsInitials)
{
    const Rgb colour{22, 66, 140}, accent{200, 32, 40};
    const Emblem one = Emblem::companyLogo("SA", colour, accent);
    const Emblem other = Emblem::companyLogo("VT", colour, accent);
    EXPECT_EQ(one.width(), 240);
    EXPECT_EQ(one.height(), 80);
    EXPECT_NE(one.toBmp(), other.toBmp()) << "the letters are drawn";
}

// The sample data must be the same everywhere for a seed: these draws are fixed.
TEST(SampleRandomTest, DrawsStayInRangeAndRepeatForASeed)
{
    Random a(42), b(42), c(43);
    std::set<std::int64_t> seen;
    bool differs = false;
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t drawn = a.between(-2, 3);
        EXPECT_EQ(drawn, b.between(-2, 3));
        differs = differs || drawn != c.between(-2, 3);
        ASSERT_GE(drawn, -2);
        ASSERT_LE(drawn, 3);
        seen.insert(drawn);
        const double r = a.real(8, 60);
        b.real(8, 60);
        c.real(8, 60);
        ASSERT_GE(r, 8);
        ASSERT_LT(r, 60);
    }
    EXPECT_EQ(seen.size(), 6u) << "both ends are reached";
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace zorva::erpdb::sample
