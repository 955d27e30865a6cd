/*
 * Finds menus, dialogs and bitmaps by linear search of the installed tables, giving null when
 * nothing matches, and reads bitmaps stored as rows of characters.
 */
#include "platform/resources.h"

#include <cstring>

namespace {

// Holds pointers to the tables, so these must outlive the lookups and the resource pointers handed
// out.
TResourceTables gInstalled = {nullptr, nullptr, nullptr};

// A table that was not installed reads as empty, which spares the Find functions a null test.
template <typename Resource>
const std::vector<Resource>& Installed(const std::vector<Resource>* pTable) {
  static const std::vector<Resource> none;
  return pTable ? *pTable : none;
}

}  // namespace

void InstallResources(const TResourceTables& tables) { gInstalled = tables; }

int TBitmapResource::Width() const {
  return rows.empty() ? 0 : static_cast<int>(std::strlen(rows.front()));
}

// The character at column x of row y is a palette key: in a row "ab", x 1 looks up 'b'. A key
// without an entry gives black. The point must lie inside the bitmap.
TColor TBitmapResource::Pixel(int x, int y) const {
  char key = rows[y][x];
  for (const TPaletteEntry& entry : palette)
    if (entry.key == key) return entry.color;
  return TColor(0, 0, 0);
}

const TMenuResource* FindMenuResource(int id) {
  for (const TMenuResource& menu : Installed(gInstalled.menus))
    if (menu.id == id) return &menu;
  return nullptr;
}

const TMenuResource* FindMenuResource(const char* name) {
  if (!name) return nullptr;
  for (const TMenuResource& menu : Installed(gInstalled.menus))
    if (menu.name && std::strcmp(menu.name, name) == 0) return &menu;
  return nullptr;
}

const TDialogResource* FindDialogResource(int id) {
  for (const TDialogResource& dialog : Installed(gInstalled.dialogs))
    if (dialog.id == id) return &dialog;
  return nullptr;
}

const TBitmapResource* FindBitmapResource(int id) {
  for (const TBitmapResource& bitmap : Installed(gInstalled.bitmaps))
    if (bitmap.id == id) return &bitmap;
  return nullptr;
}
