#include "matrix_view.h"

#include <gtest/gtest.h>

#include "lineage_fixture.h"
#include "platform/dc.h"
#include "weight_colors.h"

namespace {

TEST(MatrixViewTest, SizeFollowsLayersAndMagnification) {
  Network nn = LineageNetwork();
  struct Case {
    int iPixels, iWidth, iHeight;
  };
  // Blocks of 3 x 2 and 1 x 3 squares, 2 pixels per layer, 4 of margin.
  const Case cases[] = {{4, 22, 16}, {1, 10, 7}, {32, 134, 100}, {0, 1, 1}};
  for (const Case& c : cases) {
    TMatrixView view(&nn, c.iPixels, 1.0);
    EXPECT_EQ(view.GetWidth(), c.iWidth) << c.iPixels;
    EXPECT_EQ(view.GetHeight(), c.iHeight) << c.iPixels;
  }
  EXPECT_EQ(PixelsPerSquare(ZOOM_25_PERCENT), 1);
  EXPECT_EQ(PixelsPerSquare(ZOOM_800_PERCENT), 32);
  EXPECT_EQ(PixelsPerSquare(ZOOM_CUSTOM), -1);
}

TEST(MatrixViewTest, EachWeightIsOneSquareInItsBlockUnclamped) {
  Network nn = LineageNetwork();
  Chromosome c(18);
  // Weights 0 ... 5 (layer 1, node x from source y at 2x + y), then 6 ... 8;
  // a scale of 0.5 doubles them, and 0.8 reaches WeightToColor as 1.6.
  const double weights[9] = {0.1, -0.2, 0.3, -0.4, 0.5, 0.8, -0.1, 0.2, -0.3};
  for (int k = 0; k < 9; k++) c.SetGene(k, weights[k]);
  TWindow window(nullptr, "matrix");
  window.Attr.W = 300;
  window.Attr.H = 200;
  ASSERT_TRUE(window.Create());
  ProcessEvents();
  for (int p : {1, 4, 32}) {
    TMatrixView view(&nn, p, 0.5);
    TClientDC dc(window);
    dc.FillRect(window.GetClientRect(), TBrush(kWhite));
    view.Paint(dc, 5, 5, &c);
    const int iBaseline = 5 + view.GetHeight() - 1;
    for (int x = 0; x < 3; x++)
      for (int y = 0; y < 2; y++) {
        const TColor expected = WeightToColor(weights[2 * x + y] / 0.5);
        const int iLeft = 5 + 3 + p * x;
        const int iTop = iBaseline - 2 * p + p * y;
        EXPECT_EQ(SurfacePixel(window, iLeft, iTop), expected) << p << ": " << x << "," << y;
        EXPECT_EQ(SurfacePixel(window, iLeft + p - 1, iTop + p - 1), expected) << p;
      }
    for (int y = 0; y < 3; y++)
      EXPECT_EQ(SurfacePixel(window, 5 + 3 + 3 * p + 2, iBaseline - 3 * p + p * y), WeightToColor(weights[6 + y] / 0.5));
    // Nothing else is drawn: the margins and gaps keep what was there.
    EXPECT_EQ(SurfacePixel(window, 5 + 2, iBaseline - 1), kWhite);
    EXPECT_EQ(SurfacePixel(window, 5 + 3 + 3 * p, iBaseline - 1), kWhite);
    EXPECT_EQ(SurfacePixel(window, 5 + 3, iBaseline - 2 * p - 1), kWhite);
    EXPECT_EQ(SurfacePixel(window, 5 + 3, iBaseline), kWhite);
  }
}

}  // namespace
