// Drawing tools: solid pens, solid or hollow brushes and logical fonts. They
// are plain values; a device context copies what is selected into it, so a
// tool may be destroyed right after it was selected or used.
#pragma once

#include <cstdint>
#include <string>

#include "platform/color.h"
#include "platform/constants.h"

class TPen {
 public:
  explicit TPen(TColor color, int width = 1, int style = PS_SOLID)
      : mColor(color), mWidth(width < 1 ? 1 : width), mStyle(style) {}
  TColor GetColor() const { return mColor; }
  int GetWidth() const { return mWidth; }
  // PS_NULL draws nothing.
  int GetStyle() const { return mStyle; }

 private:
  TColor mColor;
  int mWidth;
  int mStyle;
};

class TBrush;
// A brush handle as window classes and WM_CTLCOLOR handlers pass it.
using HBRUSH = const TBrush*;

class TBrush {
 public:
  explicit TBrush(TColor color) : mColor(color) {}
  // A brush that fills nothing.
  static TBrush Hollow() {
    TBrush brush(TColor(0, 0, 0));
    brush.mHollow = true;
    return brush;
  }
  TColor GetColor() const { return mColor; }
  bool IsHollow() const { return mHollow; }
  operator HBRUSH() const { return this; }

 private:
  TColor mColor;
  bool mHollow = false;
};

// A logical font. The face names of the application map to free fonts of
// close metrics: "Times New Roman" to Liberation Serif, every other face to
// Liberation Sans. A positive height is the character cell height in pixels,
// a negative one the em height; weights from 600 up are bold.
class TFont {
 public:
  // Width, escapement, orientation, pitch, character set, precisions and
  // quality are accepted for completeness; text is always drawn upright at
  // the face's natural width, without antialiasing.
  TFont(const char* facename, int height, int /*width*/ = 0, int /*escapement*/ = 0,
        int /*orientation*/ = 0, int weight = FW_NORMAL, uint8_t /*pitchAndFamily*/ = 0,
        uint8_t italic = false, uint8_t underline = false, uint8_t strikeout = false,
        uint8_t /*charSet*/ = 1, uint8_t /*outputPrecision*/ = 0, uint8_t /*clipPrecision*/ = 0,
        uint8_t /*quality*/ = DEFAULT_QUALITY)
      : mFace(facename ? facename : ""),
        mHeight(height),
        mWeight(weight),
        mItalic(italic != 0),
        mUnderline(underline != 0),
        mStrikeout(strikeout != 0) {}

  const std::string& GetFaceName() const { return mFace; }
  int GetHeight() const { return mHeight; }
  int GetWeight() const { return mWeight; }
  bool IsItalic() const { return mItalic; }
  bool IsUnderline() const { return mUnderline; }
  bool IsStrikeout() const { return mStrikeout; }

 private:
  std::string mFace;
  int mHeight;
  int mWeight;
  bool mItalic;
  bool mUnderline;
  bool mStrikeout;
};
