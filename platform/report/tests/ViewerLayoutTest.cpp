#include "report/ViewerLayout.h"

#include <gtest/gtest.h>

namespace zorva::report {
namespace {

constexpr double kPxPerMm = 96 / 25.4;
const QSizeF kA4Landscape(297, 210);

ViewerLayout::Input input(ZoomSetting zoom, int percentage, QSize available)
{
    ViewerLayout::Input in;
    in.pageMm = kA4Landscape;
    in.pixelsPerMm = kPxPerMm;
    in.zoom = zoom;
    in.percentage = percentage;
    in.deadSpace = 30;
    in.available = available;
    in.verticalBarWidth = 15;
    in.horizontalBarHeight = 15;
    return in;
}

struct LayoutCase {
    const char* why;
    ZoomSetting zoom;
    int percentage;
    QSize available;
    int expectedPercentage;
    bool horizontalBar, verticalBar;
    QRect expectedPage;
};

class ViewerLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ViewerLayoutTest, PlacesThePageAndPicksTheScrollBars)
{
    const LayoutCase& c = GetParam();
    const ViewerLayout::Result r = ViewerLayout::compute(input(c.zoom, c.percentage, c.available));
    EXPECT_EQ(r.percentage, c.expectedPercentage) << c.why;
    EXPECT_EQ(r.horizontalBar, c.horizontalBar) << c.why;
    EXPECT_EQ(r.verticalBar, c.verticalBar) << c.why;
    EXPECT_EQ(r.page, c.expectedPage) << c.why;
    // The scroll range always reaches the far side of the page plus its dead space.
    EXPECT_EQ(r.content, QSize(r.page.width() + 60, r.page.height() + 60)) << c.why;
    EXPECT_EQ(r.horizontalMax, std::max(0, r.content.width() - r.viewport.width())) << c.why;
    EXPECT_EQ(r.verticalMax, std::max(0, r.content.height() - r.viewport.height())) << c.why;
    EXPECT_EQ(r.viewport,
              QSize(c.available.width() - (r.verticalBar ? 15 : 0), c.available.height() - (r.horizontalBar ? 15 : 0)))
        << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, ViewerLayoutTest,
    ::testing::Values(
        // (1000 - 15 - 60) / 297 mm = 3.114 px/mm = 82 %: the page is then taller than the
        // viewer, so the vertical bar's 15 px come off the width first.
        LayoutCase{
            "page width, tall page", ZoomSetting::PageWidth, 100, {1000, 600}, 82, false, true, {30, 30, 925, 654}},
        // 60 + 210 mm * (340 / 297) = 300 fits a 400 px height: no bar, the full width is used,
        // and the page sits in the middle of the height.
        LayoutCase{
            "page width, short page", ZoomSetting::PageWidth, 100, {400, 400}, 30, false, false, {30, 80, 340, 240}},
        // Height decides: (600 - 60) / 210 mm = 2.571 px/mm = 68 %, centred across.
        LayoutCase{"whole page", ZoomSetting::WholePage, 100, {1000, 600}, 68, false, false, {118, 30, 764, 540}},
        // 297 mm at 3.78 px/mm = 1123 px: wider and taller than the viewer.
        LayoutCase{"100 %", ZoomSetting::Percentage, 100, {1000, 600}, 100, true, true, {30, 30, 1123, 794}},
        LayoutCase{
            "10 % sits in the middle", ZoomSetting::Percentage, 10, {1000, 600}, 10, false, false, {444, 260, 112, 79}},
        // Only the width overflows (1153 > 1000), but the horizontal bar then pushes the
        // height (854) over 860 - 15 too.
        LayoutCase{
            "100 % in a short viewer", ZoomSetting::Percentage, 100, {1000, 860}, 100, true, true, {30, 30, 1123, 794}},
        LayoutCase{"percentages above the limit are clamped",
                   ZoomSetting::Percentage,
                   5000,
                   {1000, 600},
                   1000,
                   true,
                   true,
                   {30, 30, 11225, 7937}},
        LayoutCase{"zero percent is clamped to 1",
                   ZoomSetting::Percentage,
                   0,
                   {1000, 600},
                   1,
                   false,
                   false,
                   {494, 296, 11, 8}}));

TEST(ViewerLayoutLimits, ViewerSmallerThanItsDeadSpaceStillGivesAPositiveZoom)
{
    for (ZoomSetting zoom : {ZoomSetting::PageWidth, ZoomSetting::WholePage}) {
        const ViewerLayout::Result r = ViewerLayout::compute(input(zoom, 100, {20, 10}));
        EXPECT_GT(r.scale, 0);
        EXPECT_GE(r.percentage, 1);
        EXPECT_GE(r.horizontalMax, 0);
        EXPECT_GE(r.verticalMax, 0);
    }
}

}  // namespace
}  // namespace zorva::report
