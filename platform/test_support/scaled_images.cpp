/*
 * Renders a picture at a chosen pixel density and measures how two renderings relate.
 * DrawOnSurface makes the images; the other functions only read them, in physical pixels, so the
 * device pixel ratio an image carries does not affect their coordinates. The functions share no
 * state, and scale must be at least 1 throughout.
 */
#include "platform/scaled_images.h"

#include <algorithm>
#include <cstdlib>

#include "platform/dc.h"
#include "window_impl.h"

namespace {

// How far from anything else a pixel must be to count as flat: text and
// lines may come to lie a logical pixel apart at another resolution, where
// font hinting places stems differently.
constexpr int kMargin = 2;

class TSurfaceDC : public TDC {
 public:
  explicit TSurfaceDC(TSurface* surface) : TDC(surface, TRect(0, 0, 1 << 30, 1 << 30)) {}
};

// Compares channel by channel and ignores alpha. The limit is strict: 0 against 128 is not a
// strong difference, 0 against 129 is.
bool DifferStrongly(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) > 128 || std::abs(qGreen(a) - qGreen(b)) > 128 ||
         std::abs(qBlue(a) - qBlue(b)) > 128;
}

}  // namespace

QImage DrawOnSurface(int width, int height, int scale, TColor background,
                     const std::function<void(TDC&)>& draw) {
  TSurface surface;
  surface.scale = scale;
  surface.image = QImage(width * scale, height * scale, QImage::Format_RGB32);
  surface.image.setDevicePixelRatio(scale);
  surface.image.fill(qRgb(background.Red(), background.Green(), background.Blue()));
  // The context holds a pointer to the surface, so the surface is declared first and outlives it.
  TSurfaceDC dc(&surface);
  draw(dc);
  return surface.image;
}

std::optional<std::string> FlatAreaMismatch(const QImage& low, const QImage& high, int scale) {
  // Checked first because the pixel reads below rely on it: at scale 2, a 100 x 50 low needs a 200
  // x 100 high.
  if (high.width() != low.width() * scale || high.height() != low.height() * scale)
    return "size " + std::to_string(high.width()) + " x " + std::to_string(high.height()) +
           " for " + std::to_string(low.width()) + " x " + std::to_string(low.height());
  for (int y = 0; y < low.height(); ++y) {
    for (int x = 0; x < low.width(); ++x) {
      const QRgb colour = low.pixel(x, y);
      bool flat = true;
      // The neighbourhood is cut off at the image's border, so a corner pixel is judged by 3 x 3
      // pixels instead of 5 x 5.
      for (int ny = std::max(y - kMargin, 0); flat && ny <= std::min(y + kMargin, low.height() - 1);
           ++ny)
        for (int nx = std::max(x - kMargin, 0);
             flat && nx <= std::min(x + kMargin, low.width() - 1); ++nx)
          flat = low.pixel(nx, ny) == colour;
      if (!flat) continue;
      // At scale 2, low's pixel (3, 4) stands for high's columns 6 to 7 and rows 8 to 9.
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          if (high.pixel(x * scale + dx, y * scale + dy) != colour)
            return "(" + std::to_string(x) + ", " + std::to_string(y) + "): flat area of colour " +
                   QColor(colour).name().toStdString() + ", surface pixel (" +
                   std::to_string(x * scale + dx) + ", " + std::to_string(y * scale + dy) +
                   ") is " +
                   QColor(high.pixel(x * scale + dx, y * scale + dy)).name().toStdString();
    }
  }
  // Also reached when low has no flat pixel at all, so a match says nothing about busy pictures.
  return std::nullopt;
}

int FineEdges(const QImage& high, int scale) {
  int edges = 0;
  for (int y = 0; y < high.height(); ++y)
    for (int x = 0; x < high.width(); ++x) {
      const QRgb colour = high.pixel(x, y);
      // Skips pairs that straddle two logical pixels: at scale 2, columns 0 and 1 are compared, 1
      // and 2 are not. At scale 1 no pair is left and the count is 0.
      if ((x + 1) % scale != 0 && x + 1 < high.width() &&
          DifferStrongly(colour, high.pixel(x + 1, y)))
        ++edges;
      if ((y + 1) % scale != 0 && y + 1 < high.height() &&
          DifferStrongly(colour, high.pixel(x, y + 1)))
        ++edges;
    }
  return edges;
}

int CoarseEdges(const QImage& low) {
  int edges = 0;
  for (int y = 0; y < low.height(); ++y)
    for (int x = 0; x < low.width(); ++x) {
      // Looking only right and down counts each pair once.
      if (x + 1 < low.width() && DifferStrongly(low.pixel(x, y), low.pixel(x + 1, y))) ++edges;
      if (y + 1 < low.height() && DifferStrongly(low.pixel(x, y), low.pixel(x, y + 1))) ++edges;
    }
  return edges;
}
