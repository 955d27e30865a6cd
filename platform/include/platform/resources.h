// Resource tables: menus, dialog templates and bitmaps, looked up by number
// (or, for menus, by name). The program hands its tables to the platform
// once with InstallResources() (Korvan's live in resources/ as plain data);
// the Find functions search what was installed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/color.h"

// A menu item: its text (an & before the mnemonic letter) and command id,
// and optionally a keyboard shortcut in Qt's portable form ("F5",
// "Ctrl+Q", "Shift+F5"), which the menu bar shows beside the text and which
// sends the command while the window is active. An item with a null text
// is a separator (kMenuSeparator).
struct TMenuItemResource {
  const char* text;
  int id;
  const char* shortcut = nullptr;

  bool IsSeparator() const { return text == nullptr; }
};

inline constexpr TMenuItemResource kMenuSeparator{nullptr, 0};

struct TPopupResource {
  const char* text;
  std::vector<TMenuItemResource> items;
};

struct TMenuResource {
  int id;
  const char* name;  // null when the menu is known by number only
  std::vector<TPopupResource> popups;
};

enum class TControlKind {
  DefPushButton,
  PushButton,
  AutoRadioButton,
  AutoCheckBox,
  Edit,
  LeftText,
  ListBox
};

// A control of a dialog template; position and size in dialog units.
struct TControlResource {
  TControlKind kind;
  int id;
  const char* text;
  int x, y, cx, cy;
  uint32_t style;  // extra styles: WS_DISABLED, ES_AUTOHSCROLL, WS_GROUP, ...
};

// A dialog template; dialog units are a quarter of the dialog font's average
// character width horizontally and an eighth of its height vertically.
struct TDialogResource {
  int id;
  const char* caption;
  int x, y, cx, cy;
  uint32_t style;
  const char* fontFace;
  int fontPoints;
  std::vector<TControlResource> controls;
};

// A small bitmap written as rows of characters, each character a colour of
// the palette; '.' marks a transparent pixel.
struct TBitmapResource {
  struct TPaletteEntry {
    char key;
    TColor color;
  };
  int id;
  std::vector<TPaletteEntry> palette;
  std::vector<const char*> rows;

  int Width() const;
  int Height() const { return static_cast<int>(rows.size()); }
  TColor Pixel(int x, int y) const;
  bool IsOpaque(int x, int y) const { return rows[y][x] != '.'; }
};

// The resources of a program. The tables must outlive every window.
struct TResourceTables {
  const std::vector<TMenuResource>* menus;
  const std::vector<TDialogResource>* dialogs;
  const std::vector<TBitmapResource>* bitmaps;
};

// Makes the tables the ones every lookup searches; before the first call
// nothing is found.
void InstallResources(const TResourceTables& tables);

// Null when there is no such resource.
const TMenuResource* FindMenuResource(int id);
const TMenuResource* FindMenuResource(const char* name);
const TDialogResource* FindDialogResource(int id);
const TBitmapResource* FindBitmapResource(int id);
