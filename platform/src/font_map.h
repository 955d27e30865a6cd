// Binds the logical fonts of the application to font files: Liberation Serif
// for "Times New Roman", Liberation Sans Narrow for "Arial Narrow" (whose
// metrics it shares), Liberation Sans for every other face, loaded by path
// from the fonts-liberation package so that text measures and draws the same
// on every machine. Glyphs are drawn without antialiasing and without kerning.
#pragma once

#include <QFont>
#include <QFontMetrics>

#include "platform/gdi_objects.h"

struct TMappedFont {
  QFont font;
  QFontMetrics metrics;
  int ascent;      // baseline below the top of the character cell
  int cellHeight;  // the height text extents report
};

// The Qt font for a logical font; the result lives until program end.
const TMappedFont& MapFont(const TFont& font);
