// Drawing on a surface of two or three pixels per logical pixel, against the
// same drawing at one: axis-aligned shapes cover exactly the enlarged
// pixels, slanted lines, ellipses and text are drawn at the finer
// resolution, and nothing strays further than a logical pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>

#include "platform/dc.h"
#include "platform/gdi_objects.h"
#include "platform/scaled_images.h"

namespace {

const TColor kBackground(0, 0, 96);
const TColor kRed(255, 0, 0);
const TColor kWhite(255, 255, 255);
constexpr int kWidth = 60;
constexpr int kHeight = 40;

struct ScaleCase {
  const char* name;
  std::function<void(TDC&)> draw;
  // Whether the finer drawing must be the coarse one enlarged, pixel for pixel.
  bool enlargedExactly;
  // How many logical pixels the finer drawing may lie beside the coarse one:
  // one for lines and ellipses, two for glyphs, whose stems font hinting
  // places differently at each size.
  int tolerance = 1;
};

void Line(TDC& dc, int width, TPoint from, TPoint to) {
  dc.SelectObject(TPen(kRed, width));
  dc.MoveTo(from);
  dc.LineTo(to);
}

// A pixel of high whose colour is nowhere within tolerance logical pixels of
// its pixel in low, or an empty text.
std::string StrayPixel(const QImage& low, const QImage& high, int scale, int tolerance) {
  for (int y = 0; y < high.height(); ++y)
    for (int x = 0; x < high.width(); ++x) {
      const int lx = x / scale, ly = y / scale;
      bool near = false;
      for (int ny = std::max(ly - tolerance, 0);
           !near && ny <= std::min(ly + tolerance, low.height() - 1); ++ny)
        for (int nx = std::max(lx - tolerance, 0);
             !near && nx <= std::min(lx + tolerance, low.width() - 1); ++nx)
          near = low.pixel(nx, ny) == high.pixel(x, y);
      if (!near) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return "";
}

class SurfaceScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SurfaceScaleTest, FinerSurfacesDrawTheSamePictureAtTheirResolution) {
  const ScaleCase& c = GetParam();
  const QImage low = DrawOnSurface(kWidth, kHeight, 1, kBackground, c.draw);
  for (int scale : {2, 3}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const QImage high = DrawOnSurface(kWidth, kHeight, scale, kBackground, c.draw);
    const QImage enlarged = low.scaled(low.size() * scale);
    EXPECT_EQ(FlatAreaMismatch(low, high, scale), std::nullopt);
    EXPECT_EQ(StrayPixel(low, high, scale, c.tolerance), "");
    if (c.enlargedExactly)
      EXPECT_TRUE(high == enlarged);
    else
      EXPECT_GT(FineEdges(high, scale), CoarseEdges(low) / 4) << "drawn no finer than enlarged";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, SurfaceScaleTest,
    ::testing::Values(ScaleCase{"FillAndFrame",
                                [](TDC& dc) {
                                  dc.FillRect(TRect(3, 4, 20, 15), TBrush(kRed));
                                  dc.FrameRect(TRect(25, 5, 40, 30), TBrush(kWhite));
                                  dc.SetPixel(50, 35, kWhite);
                                },
                                true},
                      ScaleCase{"LevelLinesStopBeforeTheirEnds",
                                [](TDC& dc) {
                                  Line(dc, 1, {2, 2}, {30, 2});
                                  Line(dc, 1, {40, 30}, {40, 5});
                                  Line(dc, 3, {5, 20}, {50, 20});
                                  Line(dc, 2, {10, 38}, {10, 25});
                                },
                                true},
                      ScaleCase{"WindowOriginMovesEverything",
                                [](TDC& dc) {
                                  dc.SetWindowOrg(TPoint(-7, -5));
                                  dc.FillRect(TRect(0, 0, 8, 8), TBrush(kWhite));
                                  Line(dc, 1, {10, 0}, {30, 0});
                                },
                                true},
                      ScaleCase{"SlantedLines",
                                [](TDC& dc) {
                                  Line(dc, 1, {2, 2}, {57, 37});
                                  Line(dc, 1, {2, 37}, {20, 3});
                                  Line(dc, 2, {30, 3}, {55, 20});
                                },
                                false},
                      ScaleCase{"Ellipses",
                                [](TDC& dc) {
                                  dc.SelectObject(TPen(kWhite, 1));
                                  dc.SelectObject(TBrush(kRed));
                                  dc.Ellipse(4, 4, 30, 36);
                                  dc.SelectObject(TPen(kRed, 2));
                                  dc.Ellipse(34, 8, 56, 30);
                                },
                                false},
                      ScaleCase{"Text",
                                [](TDC& dc) {
                                  dc.SetBkColor(kBackground);
                                  dc.SetTextColor(kWhite);
                                  dc.TextOut(2, 2, "Best: 0.5");
                                  dc.SelectObject(
                                      TFont("Times New Roman", 20, 0, 0, 0, FW_NORMAL, 0, true));
                                  dc.TextOut(4, 18, "fitness");
                                },
                                false, 2}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

}  // namespace
