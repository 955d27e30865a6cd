// The fitness plot's legend layout: rows inside a box in the graph's top
// right corner, and no legend where the graph cannot hold it.
#include "plot_legend.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PlotLegendTest, RowsStandInsideABoxInTheGraphsTopRightCorner) {
  const std::vector<int> widths = {50, 44, 48, 61};
  const struct {
    // The third graph is the tight one: 100 by 90, where four rows of 17 take 68 and leave 22 for
    // all the space above and below them.
    TRect graph;
  } kCases[] = {{{40, 40, 382, 188}}, {{40, 40, 690, 440}}, {{100, 10, 200, 100}}};
  for (const auto& c : kCases) {
    const LegendLayout legend = LayOutPlotLegend(c.graph, widths, 17);
    // Stops the test here on a wrong count, as the loop below indexes rows 0 to 3.
    ASSERT_EQ(legend.rows.size(), 4u);
    const TRect& box = legend.box;
    EXPECT_GT(box.left, c.graph.left);
    EXPECT_GT(box.top, c.graph.top);
    EXPECT_LT(box.right, c.graph.right);
    EXPECT_LT(box.bottom, c.graph.bottom);
    EXPECT_EQ(c.graph.right - box.right, box.top - c.graph.top) << "the same margin to both edges";
    for (std::size_t i = 0; i < 4; i++) {
      const LegendRow& row = legend.rows[i];
      EXPECT_GT(row.iLineLeft, box.left);
      EXPECT_LT(row.iLineLeft, row.iLineRight);
      EXPECT_LT(row.iLineRight, row.text.x) << "the name follows its line";
      EXPECT_LT(row.text.x + widths[i], box.right);
      EXPECT_GE(row.text.y, box.top);
      EXPECT_LE(row.text.y + 17, box.bottom);
      EXPECT_TRUE(row.iLineY > row.text.y && row.iLineY < row.text.y + 17) << "the line beside its name";
      // The first row has none before it, and i - 1 would wrap round at 0.
      if (i > 0) {
        EXPECT_EQ(row.text.y, legend.rows[i - 1].text.y + 17) << "rows follow each other";
      }
    }
  }
}

TEST(PlotLegendTest, AGraphTooSmallForTheBoxGetsNoLegend) {
  const std::vector<int> widths = {50, 44, 48, 61};
  // In turn 80 wide, 60 high where the rows alone need 68, and inverted, with right and bottom
  // short of left and top.
  for (const TRect& graph : {TRect{40, 40, 120, 188}, TRect{40, 40, 382, 100}, TRect{40, 40, 30, 20}}) {
    const LegendLayout legend = LayOutPlotLegend(graph, widths, 17);
    EXPECT_TRUE(legend.rows.empty()) << graph.right << " x " << graph.bottom;
  }
  // This graph holds four rows above, so only the empty widths can leave it without any.
  EXPECT_TRUE(LayOutPlotLegend({40, 40, 382, 188}, {}, 17).rows.empty());
}
