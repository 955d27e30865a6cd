// A window on a desktop with a standard and a high-density screen (two
// offscreen screens, device pixel ratios 1 and 2): moved to the dense
// screen, its surfaces are redrawn at twice the resolution in the same
// logical coordinates; moved back, every pixel is as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <string>

#include "gui_test_support.h"
#include "platform/dc.h"
#include "platform/frame_window.h"
#include "platform/picture_file.h"
#include "platform/scaled_images.h"

namespace {

const TColor kRed(255, 0, 0);
const TColor kWhite(255, 255, 255);

// A child window with a surface of its own.
class TDisc : public TWindow {
 public:
  explicit TDisc(TWindow* parent) : TWindow(parent, "disc") {
    Attr.Style = WS_CHILD | WS_VISIBLE;
    Attr.X = 120;
    Attr.Y = 10;
    Attr.W = 50;
    Attr.H = 50;
  }
  void Paint(TDC& dc, bool, TRect&) override {
    dc.SelectObject(TPen(kWhite, 2));
    dc.SelectObject(TBrush(kRed));
    dc.Ellipse(5, 5, 45, 45);
  }
};

class TSketch : public TFrameWindow {
 public:
  TSketch() : TFrameWindow(nullptr, "sketch") {
    Attr.X = 50;
    Attr.Y = 50;
    Attr.W = 200;
    Attr.H = 120;
    new TDisc(this);
  }
  void Paint(TDC& dc, bool, TRect& rect) override {
    ++paints;
    painted = rect;
    dc.FillRect(TRect(5, 60, 60, 80), TBrush(kRed));
    dc.SelectObject(TPen(kWhite));
    dc.MoveTo(5, 5);
    dc.LineTo(110, 55);
    dc.SetBkColor(TColor(0, 0, 0));
    dc.SetTextColor(kWhite);
    dc.TextOut(70, 60, "Best:");
  }
  int paints = 0;
  TRect painted;
};

QScreen* Screen(const char* name) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == QLatin1String(name)) return screen;
  return nullptr;
}

// Moves the window onto a screen as a user's drag would, and lets it repaint.
void MoveTo(TWindow& window, QScreen* screen) {
  WidgetOf(window)->move(screen->geometry().topLeft() + QPoint(50, 50));
  ProcessEvents();
  GrabWindow(window);
}

TEST(ScreenDensity, SurfacesFollowTheDensityOfTheirScreen) {
  QScreen* standard = Screen("standard");
  QScreen* dense = Screen("dense");
  ASSERT_TRUE(standard && dense) << "run with the two-screen offscreen configuration";

  TSketch window;
  ASSERT_TRUE(window.Create());
  MoveTo(window, standard);
  const TRect client = window.GetClientRect();
  const QImage low = GrabWindow(window);
  ASSERT_EQ(SurfaceImage(window).size(), QSize(client.Width(), client.Height()));

  const int paintsBefore = window.paints;
  MoveTo(window, dense);
  ASSERT_EQ(WidgetOf(window)->screen(), dense);
  EXPECT_EQ(window.GetClientRect(), client) << "logical coordinates stay";
  EXPECT_EQ(SurfaceImage(window).size(), QSize(2 * client.Width(), 2 * client.Height()));
  EXPECT_GT(window.paints, paintsBefore);
  EXPECT_EQ(window.painted, client) << "the whole surface is drawn anew";
  const QImage high = GrabWindow(window);
  EXPECT_EQ(FlatAreaMismatch(low, high, 2), std::nullopt);
  EXPECT_GT(FineEdges(high, 2), CoarseEdges(low) / 4) << "drawn no finer than enlarged";
  // A saved picture has the screen's resolution.
  const std::string picture = ::testing::TempDir() + "dense_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(SaveClientAreaPng(window, picture.c_str()));
  EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), SurfaceImage(window).size());
  std::remove(picture.c_str());

  MoveTo(window, standard);
  EXPECT_TRUE(GrabWindow(window) == low) << "back at one pixel per logical pixel, as before";
}

}  // namespace
