#include "DeviceFixture.h"

#include "report/PageRenderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace zorva::report {
namespace {

using testing::kFillColor;
using testing::kFilledBox;

constexpr double kScale = 4.0;  // pixels per millimetre

class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::ensureApplication(); }

    // A white sheet with `page` drawn at kScale, its corner at `origin`.
    QImage render(const Document& document, const Page& page, QPointF origin = {}) const
    {
        const PageSetup& setup = document.pageSetup();
        QImage image(int(setup.pageWidthMm() * kScale) + 100, int(setup.pageHeightMm() * kScale) + 100,
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PageRenderer(document).render(painter, page, origin, kScale);
        return image;
    }

    static QPoint at(double xMm, double yMm, QPointF origin = {})
    {
        return QPoint(int(origin.x() + xMm * kScale), int(origin.y() + yMm * kScale));
    }

    static bool dark(QRgb pixel) { return qGray(pixel) < 128; }

    // Dark pixels in a rectangle given in millimetres.
    static int darkPixels(const QImage& image, const MmRect& box)
    {
        int count = 0;
        for (int y = int(box.y * kScale); y < int(box.bottom() * kScale); ++y)
            for (int x = int(box.x * kScale); x < int(box.right() * kScale); ++x)
                count += dark(image.pixel(x, y));
        return count;
    }

    Document blankDocument() { return Document(PageSetup{}, QStringLiteral("Report")); }
};

TEST_F(RendererTest, FilledRectangleLandsAtItsPositionForAnyOrigin)
{
    auto document = testing::sampleDocument(1);
    ASSERT_TRUE(document->ensurePage(0));
    for (QPointF origin : {QPointF(0, 0), QPointF(37, 11)}) {
        const QImage image = render(*document, document->page(0), origin);
        const QPoint centre = at(kFilledBox.x + kFilledBox.width / 2, kFilledBox.y + kFilledBox.height / 2, origin);
        EXPECT_EQ(image.pixel(centre), kFillColor) << "origin " << origin.x();
        EXPECT_EQ(image.pixel(at(kFilledBox.x - 2, kFilledBox.y + 5, origin)), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(at(kFilledBox.right() + 2, kFilledBox.y + 5, origin)), qRgb(255, 255, 255));
    }
}

TEST_F(RendererTest, TextIsDrawnInsideItsBoxAndRightAlignedTextEndsAtTheRightEdge)
{
    Document document = blankDocument();
    Page& page = document.appendPage();
    const MmRect left{10, 10, 60, 5};
    const MmRect right{10, 20, 60, 5};
    testing::addText(document, page, QStringLiteral("1.234,50"), left, Alignment::Left);
    testing::addText(document, page, QStringLiteral("1.234,50"), right, Alignment::Right);
    document.finishPage();

    const QImage image = render(document, document.page(0));
    auto inkColumns = [&](const MmRect& box) {
        int first = image.width();
        int last = -1;
        for (int y = int(box.y * kScale); y < int(box.bottom() * kScale); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (dark(image.pixel(x, y))) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair(first, last);
    };
    const auto [leftFirst, leftLast] = inkColumns(left);
    const auto [rightFirst, rightLast] = inkColumns(right);
    ASSERT_GE(leftLast, 0) << "no text drawn";
    EXPECT_NEAR(leftFirst, left.x * kScale, 1.5 * kScale);
    EXPECT_NEAR(rightLast, right.right() * kScale, 1.5 * kScale);
    EXPECT_GT(rightFirst, (right.x + right.width / 2) * kScale);
}

TEST_F(RendererTest, TextSpillingOutOfItsBoxIsClipped)
{
    Document document = blankDocument();
    Page& page = document.appendPage();
    const MmRect narrow{10, 10, 15, 5};
    testing::addText(document, page, QStringLiteral("Texto longo demais para a caixa"), narrow);
    document.finishPage();

    const QImage image = render(document, document.page(0));
    EXPECT_GT(darkPixels(image, narrow), 0);
    EXPECT_EQ(darkPixels(image, {narrow.right() + 0.3f, narrow.y, 60, narrow.height}), 0);
}

TEST_F(RendererTest, NumberWiderThanItsBoxPrintsWholeOnTheSideAwayFromItsAlignment)
{
    // A weight column: 18.5 mm cannot hold this figure at 8 pt bold. Centred, it overflows by
    // half as much on each side, so a narrower box shows it.
    const QString figure = QStringLiteral("12.345.678,901");
    const FontSpec bold{QStringLiteral("Arial"), 8.0, true, false};
    struct Case {
        Alignment alignment;
        float boxWidth;
        bool inkLeftOfBox;
        bool inkRightOfBox;
    };
    for (const Case& c : {Case{Alignment::Right, 18.5f, true, false}, Case{Alignment::Left, 18.5f, false, true},
                          Case{Alignment::Center, 14.0f, true, true}}) {
        Document document = blankDocument();
        Page& page = document.appendPage();
        const MmRect box{60, 10, c.boxWidth, 5};
        testing::addText(document, page, figure, box, c.alignment, bold);
        document.finishPage();
        const TextItem& item = std::get<TextItem>(document.page(0).items().front());
        ASSERT_EQ(document.page(0).text(item), figure);
        ASSERT_GT(document.page(0).lines(item).front().width, box.width) << "the figure must not fit";

        const QImage image = render(document, document.page(0));
        const int inkLeft = darkPixels(image, {box.x - 10, box.y, 10, box.height});
        const int inkRight = darkPixels(image, {box.right(), box.y, 10, box.height});
        EXPECT_EQ(inkLeft > 0, c.inkLeftOfBox) << "alignment " << int(c.alignment);
        EXPECT_EQ(inkRight > 0, c.inkRightOfBox) << "alignment " << int(c.alignment);
    }
}

TEST_F(RendererTest, OpaqueTextBackgroundFillsTheBox)
{
    Document document = blankDocument();
    Page& page = document.appendPage();
    TextItem item;
    item.box = {10, 10, 30, 5};
    item.background = 0xffc0c0c0;
    page.addText(item, {}, {});
    document.finishPage();

    const QImage image = render(document, document.page(0));
    EXPECT_EQ(image.pixel(at(11, 11)), 0xffc0c0c0);
    EXPECT_EQ(image.pixel(at(41, 11)), qRgb(255, 255, 255));
}

TEST_F(RendererTest, LineThicknessFollowsItsWeightInPoints)
{
    struct Case {
        float weightPt;
        double expectedPx;  // weight * 25.4 / 72 mm * kScale
    };
    for (const Case& c : {Case{0.75f, 1.06}, Case{3.0f, 4.23}, Case{6.0f, 8.47}}) {
        Document document = blankDocument();
        Page& page = document.appendPage();
        page.addItem(LineItem{10, 50, 100, 50, c.weightPt, 0xff000000});
        document.finishPage();
        const QImage image = render(document, document.page(0));
        double ink = 0;
        for (int y = int(45 * kScale); y < int(55 * kScale); ++y)
            ink += 1.0 - qGray(image.pixel(at(50, 0).x(), y)) / 255.0;
        EXPECT_NEAR(ink, c.expectedPx, 0.5) << c.weightPt << " pt";
    }
}

TEST_F(RendererTest, ImageIsStretchedOverItsWholeBox)
{
    Document document = blankDocument();
    Page& page = document.appendPage();
    QImage picture(10, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    page.addItem(ImageItem{{10, 10, 20, 30}, document.addImage(picture)});
    document.finishPage();

    const QImage image = render(document, document.page(0));
    for (QPoint p : {at(10.5, 10.5), at(29.5, 39.5), at(20, 25)})
        EXPECT_EQ(image.pixel(p), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(at(20, 41)), qRgb(255, 255, 255));
}

TEST_F(RendererTest, CheckBoxShowsAMarkOnlyWhenChecked)
{
    const MmRect box{10, 10, 10, 10};
    const MmRect inside{box.x + 1.5f, box.y + 1.5f, box.width - 3, box.height - 3};
    for (bool checked : {false, true}) {
        Document document = blankDocument();
        Page& page = document.appendPage();
        page.addItem(CheckBoxItem{box, checked, 0xff000000});
        document.finishPage();
        const QImage image = render(document, document.page(0));
        int frameGray = 255;
        for (int x = at(box.x, 0).x() - 1; x <= at(box.x, 0).x() + 1; ++x)
            frameGray = std::min(frameGray, qGray(image.pixel(x, at(0, box.y + 5).y())));
        EXPECT_LT(frameGray, 160) << "frame missing";
        if (checked) {
            EXPECT_GT(darkPixels(image, inside), 20);
        } else {
            EXPECT_EQ(darkPixels(image, inside), 0);
        }
    }
}

TEST_F(RendererTest, ArialIsDrawnWithLiberationSans)
{
    const QFont font = PageRenderer::deviceFont(FontSpec{});
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

}  // namespace
}  // namespace zorva::report
