// RGB colours and the fixed system colour table. System colours do not follow
// the desktop theme, so every machine draws the same pixels.
#pragma once

#include <cstdint>

class TColor {
 public:
  constexpr TColor() = default;
  constexpr TColor(int red, int green, int blue)
      : mValue(static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
               static_cast<uint32_t>(blue & 0xFF) << 16) {}

  constexpr int Red() const { return mValue & 0xFF; }
  constexpr int Green() const { return (mValue >> 8) & 0xFF; }
  constexpr int Blue() const { return (mValue >> 16) & 0xFF; }
  // The colour as 0x00BBGGRR.
  constexpr uint32_t Value() const { return mValue; }
  friend constexpr bool operator==(const TColor&, const TColor&) = default;

 private:
  uint32_t mValue = 0;
};

// The colour of a system element (COLOR_BTNFACE, COLOR_WINDOW, ...); black for
// an unknown index.
TColor GetSysColor(int index);
