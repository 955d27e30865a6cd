// TESButton: Korvan's owner-drawn push button: a bold white caption centred
// on the dark blue background, and a two-tone frame (a 2-pixel light band
// along the top and left, a 1-pixel darker line along the bottom and right)
// while the mouse is over it. Pressing it changes nothing in its look.
//
// Every TESButton is in one process-wide list from construction to
// destruction; hover tracking reaches only buttons in that list. The button
// learns that the mouse has left it from its parent (see TESWindow).
#pragma once

#include "es_window.h"
#include "platform/button.h"

class TESButton;

struct TESButtonNode {
  TESButton* pButton;
  TESButtonNode* pNext;
};

class TESButton : public TButton {
 public:
  TESButton(TESWindow* parent, int Id, const char* text, int X, int Y, int W, int H, bool isDefault,
            TModule* module = nullptr);
  // Sized to the caption: GetMinWidth by GetMinHeight.
  TESButton(TESWindow* parent, int Id, const char* text, int X, int Y, bool isDefault,
            TModule* module = nullptr);
  ~TESButton() override;

  int GetWidth() const { return Attr.W; }
  int GetHeight() const { return Attr.H; }

  static bool IsESButton(TWindow* pWindow);

  // The mouse is over this button (point in its client coordinates).
  void EvMouseMove(unsigned modKeys, TPoint& point);
  // The mouse is somewhere over the parent or a sibling (screen coordinates).
  void EvParentMouseMove(unsigned modKeys, TPoint& point);

  void ODADrawEntire(DRAWITEMSTRUCT& drawInfo) override;
  void ODAFocus(DRAWITEMSTRUCT& drawInfo) override;
  void ODASelect(DRAWITEMSTRUCT& drawInfo) override;

  // Draws the frame; the caption is not redrawn.
  void MouseEnter();
  // Redraws the button without the frame.
  void MouseLeave();
  // Paints the whole button.
  void Draw();

  void GetWindowClass(WNDCLASS& wndClass) override;

  // The caption's extent in the bold button font, plus 10, measured on a DC
  // of pParent's window (the screen while it has none).
  static int GetMinHeight(TWindow* pParent, const char* pText);
  static int GetMinWidth(TWindow* pParent, const char* pText);

  // 0, or -1 when no node could be allocated.
  static int AddToButtonList(TESButton* pButton);
  // 0, or -1 when no node holds pButton.
  static int RemoveFromButtonList(TESButton* pButton);

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  bool mbMouseIn;
  TESWindow* mpESParent;

  static TESButtonNode* mpESButtonList;
  static TColor mFrameHighlightColor;
  static TColor mFrameLowlightColor;
};
