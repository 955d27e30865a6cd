// Screenshots of windows: what the client area shows, the window's own
// surface with its child windows and controls drawn over it (no frame,
// caption or menu bar). Pending repaints run first.
#pragma once

class TWindow;

// False when the window has no widget or the file cannot be written.
bool SaveWindowPng(TWindow& window, const char* path);
