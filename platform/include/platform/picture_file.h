// Pictures of a window as files, for windows that let the user keep what
// they show.
#pragma once

#include <string>

class TWindow;

// Writes the window's client area as last drawn (its own surface, without
// child windows; a pending repaint runs first) as a PNG file at path, which
// need not end in ".png". False when the window has no client area or the
// file cannot be written; pReason, when given, then says why ("No space
// left on device").
bool SaveClientAreaPng(TWindow& window, const char* path, std::string* pReason = nullptr);
