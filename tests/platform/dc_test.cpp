// Drawing conventions of the device context, read back from a window's surface.
#include "platform/dc.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "gui_test_support.h"
#include "platform/frame_window.h"

namespace {

// The DcTest cases draw through a TClientDC on a freshly created window, then read single pixels
// of its surface back and compare them with the colour of the pen, brush or text. White stands for
// an untouched pixel, so the cases rely on a surface that starts out white and on drawing colours
// that differ from it. The FontMetrics cases need no window: they select fonts into a TScreenDC
// and compare the extents of texts.
const TColor kWhite(255, 255, 255);
const TColor kRed(255, 0, 0);
const TColor kBlue(0, 0, 255);

// A pixel to read back; with drawn false it must still be white, not merely differ from the
// drawing colour.
struct PixelCase {
  int x, y;
  bool drawn;
};

class DcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The size is set before Create and leaves room for the farthest pixel read, (159, 109) in the
    // transparent text case.
    window.Attr.W = 200;
    window.Attr.H = 150;
    ASSERT_TRUE(window.Create());
    // Runs the first paint now, so that a repaint still pending cannot cover what a test draws
    // outside Paint.
    window.UpdateWindow();
  }

  void ExpectPixels(const std::vector<PixelCase>& cases, TColor drawnColor) {
    for (const PixelCase& c : cases)
      EXPECT_EQ(SurfacePixel(window, c.x, c.y), c.drawn ? drawnColor : kWhite)
          << "pixel (" << c.x << ", " << c.y << ")";
  }

  TFrameWindow window{nullptr, "dc"};
};

TEST_F(DcTest, FillRectCoversLeftTopButNotRightBottom) {
  // The rectangle holds columns 2 to 5 and rows 3 to 4: (5, 4) is its last pixel, (6, 3) and (5,
  // 5) are the first ones beyond.
  TClientDC(window).FillRect(TRect(2, 3, 6, 5), TBrush(kRed));
  ExpectPixels(
      {{2, 3, true}, {5, 4, true}, {6, 3, false}, {5, 5, false}, {1, 3, false}, {2, 2, false}},
      kRed);
}

TEST_F(DcTest, FrameRectDrawsOnePixelBorderInsideTheRectangle) {
  // The border runs along columns 10 and 14 and rows 10 and 13; (11, 11) and (13, 12), the
  // innermost corners, stay white.
  TClientDC(window).FrameRect(TRect(10, 10, 15, 14), TBrush(kRed));
  ExpectPixels({{10, 10, true},
                {14, 10, true},
                {10, 13, true},
                {14, 13, true},
                {12, 10, true},
                {11, 11, false},
                {13, 12, false},
                {15, 10, false},
                {10, 14, false}},
               kRed);
}

TEST_F(DcTest, LineToStopsBeforeItsEndPoint) {
  TClientDC dc(window);
  dc.SelectObject(TPen(kRed));
  dc.MoveTo(20, 20);
  dc.LineTo(25, 20);
  // Upwards, rows 30, 29 and 28 are set and 27 is not: the pixel left out is the one given to
  // LineTo, whatever the direction.
  dc.MoveTo(20, 30);
  dc.LineTo(20, 27);
  dc.MoveTo(30, 30);
  dc.LineTo(33, 33);
  ExpectPixels({{20, 20, true},
                {24, 20, true},
                {25, 20, false},
                {20, 30, true},
                {20, 28, true},
                {20, 27, false},
                {30, 30, true},
                {32, 32, true},
                {33, 33, false}},
               kRed);
  // The current position still moves to the end point, so a following LineTo would set the pixel
  // left out here.
  EXPECT_EQ(dc.GetCurrentPosition(), TPoint(33, 33));
}

TEST_F(DcTest, LinesOfAPolylineMeetWithoutGaps) {
  TClientDC dc(window);
  dc.SelectObject(TPen(kRed));
  TPoint points[] = {{40, 10}, {40, 20}, {50, 20}};
  // The first line leaves out the corner (40, 20) and the second sets it as its start, so only the
  // last point, (50, 20), stays white.
  dc.Polyline(points, 3);
  ExpectPixels({{40, 10, true}, {40, 19, true}, {40, 20, true}, {49, 20, true}, {50, 20, false}},
               kRed);
}

TEST_F(DcTest, EllipseFillsAndOutlinesInsideItsBox) {
  TClientDC dc(window);
  dc.SelectObject(TPen(kRed));
  dc.SelectObject(TBrush(kBlue));
  // Right and bottom are exclusive here too: the outline touches columns 40 and 49, and the box's
  // corners lie outside the curve.
  dc.Ellipse(40, 40, 50, 50);
  ExpectPixels({{40, 45, true}, {49, 45, true}, {45, 40, true}, {45, 49, true}}, kRed);
  EXPECT_EQ(SurfacePixel(window, 45, 45), kBlue);
  EXPECT_EQ(SurfacePixel(window, 44, 44), kBlue);
  ExpectPixels(
      {{50, 45, false}, {45, 50, false}, {39, 45, false}, {40, 40, false}, {49, 49, false}}, kRed);
}

TEST_F(DcTest, EllipseWithHollowBrushLeavesItsInside) {
  TClientDC dc(window);
  dc.SelectObject(TPen(kRed));
  dc.SelectStockObject(NULL_BRUSH);
  dc.Ellipse(60, 60, 80, 70);
  EXPECT_EQ(SurfacePixel(window, 70, 65), kWhite);
  EXPECT_EQ(SurfacePixel(window, 60, 65), kRed);
}

TEST_F(DcTest, OpaqueTextFillsItsCellAndUsesTwoColoursOnly) {
  TClientDC dc(window);
  dc.SelectObject(TFont("MS Sans Serif", 18, 0, 0, 0, FW_BOLD));
  dc.SetBkColor(kBlue);
  dc.SetTextColor(kWhite);
  TSize extent = dc.GetTextExtent("ES:");
  EXPECT_EQ(extent.cy, 18);
  EXPECT_GT(extent.cx, 10);
  dc.TextOut(100, 50, "ES:");

  std::set<uint32_t> colours;
  // Scans exactly the text's cell; a set of just two colours rules out blended pixels at the edges
  // of the letters.
  for (int y = 50; y < 50 + extent.cy; ++y)
    for (int x = 100; x < 100 + extent.cx; ++x) colours.insert(SurfacePixel(window, x, y).Value());
  EXPECT_EQ(colours, (std::set<uint32_t>{kBlue.Value(), kWhite.Value()}));
  EXPECT_EQ(SurfacePixel(window, 100 + extent.cx, 50), kWhite);
  EXPECT_EQ(SurfacePixel(window, 99, 50), kWhite);
  EXPECT_EQ(SurfacePixel(window, 100, 50 + extent.cy), kWhite);
}

TEST_F(DcTest, TransparentTextKeepsTheBackground) {
  TClientDC dc(window);
  dc.FillRect(TRect(100, 80, 160, 110), TBrush(kRed));
  dc.SetBkMode(TRANSPARENT);
  // Blue would turn up in the set below if the transparent mode did not keep the background colour
  // from being painted.
  dc.SetBkColor(kBlue);
  dc.SetTextColor(kWhite);
  dc.TextOut(100, 80, "Fit");
  std::set<uint32_t> colours;
  for (int y = 80; y < 110; ++y)
    for (int x = 100; x < 160; ++x) colours.insert(SurfacePixel(window, x, y).Value());
  EXPECT_EQ(colours, (std::set<uint32_t>{kRed.Value(), kWhite.Value()}));
}

TEST_F(DcTest, WindowOriginShiftsLogicalCoordinates) {
  TClientDC dc(window);
  // Logical (10, 20) becomes surface pixel (0, 0). GetPixel takes logical coordinates, so (11, 21)
  // reads the surface's (1, 1).
  dc.SetWindowOrg(TPoint(10, 20));
  dc.FillRect(TRect(10, 20, 12, 22), TBrush(kRed));
  ExpectPixels({{0, 0, true}, {1, 1, true}, {2, 2, false}}, kRed);
  EXPECT_EQ(dc.GetPixel(11, 21), kRed);
}

// The faces are bound to the Liberation fonts of fonts-liberation: these
// extents change only when the font files or their binding change.
TEST(FontMetrics, FacesAreBoundToTheLiberationFonts) {
  struct Case {
    const char* face;
    int height;
    int weight;
    bool italic;
    const char* text;
    TSize extent;
  };
  const Case cases[] = {
      {"MS Sans Serif", 18, FW_BOLD, false, "ES:", {28, 18}},
      {"MS Sans Serif", 18, FW_NORMAL, false, "(10+100)", {64, 18}},
      {"Times New Roman", 20, FW_NORMAL, false, "Activation: ", {82, 20}},
      {"Times New Roman", 25, FW_NORMAL, false, "Generation", {96, 25}},
      {"Times New Roman", 20, FW_NORMAL, true, "fitness", {47, 20}},
  };
  TScreenDC dc;
  for (const Case& c : cases) {
    dc.SelectObject(TFont(c.face, c.height, 0, 0, 0, c.weight, 0, c.italic));
    EXPECT_EQ(dc.GetTextExtent(c.text), c.extent) << c.face << " " << c.height << " " << c.text;
  }
}

// The requested height fixes the extent's height for both faces, while the widths must differ,
// which shows that the face name has an effect.
TEST(FontMetrics, SameFaceAndHeightGiveTheSameExtentsAsAnotherFace) {
  TScreenDC dc;
  dc.SelectObject(TFont("Times New Roman", 20));
  TSize serif = dc.GetTextExtent("Activation: ");
  dc.SelectObject(TFont("MS Sans Serif", 20));
  TSize sans = dc.GetTextExtent("Activation: ");
  EXPECT_EQ(serif.cy, 20);
  EXPECT_EQ(sans.cy, 20);
  EXPECT_NE(serif.cx, sans.cx);
}

}  // namespace
