// Comparing a picture drawn at a higher pixel density with the same picture
// at one pixel per logical pixel, as tests of high-density screens need.
#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "platform/color.h"

class TDC;

// Draws on a fresh surface of width x height logical pixels with scale x
// scale surface pixels to each, filled with background first, and returns
// the surface's pixels.
QImage DrawOnSurface(int width, int height, int scale, TColor background,
                     const std::function<void(TDC&)>& draw);

// Where a flat area of low (a pixel whose 5 x 5 neighbourhood has one
// colour) is not that colour throughout high: "(x, y): ..." in low's pixels,
// or nothing when every flat area matches. Also reports sizes that are not
// exactly scale times low's.
std::optional<std::string> FlatAreaMismatch(const QImage& low, const QImage& high, int scale);

// Detail finer than a logical pixel: the number of neighbouring pixel pairs
// of high that lie inside one logical pixel and differ strongly (by more than
// half the range in some colour channel). An enlarged picture has none.
int FineEdges(const QImage& high, int scale);

// Edges between logical pixels: neighbouring pixel pairs of low that differ
// strongly, the measure FineEdges is set against.
int CoarseEdges(const QImage& low);
