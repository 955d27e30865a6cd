// The windowing layer of Korvan: windows, controls, dialogs and drawing on Qt 6
// Widgets, with the calls and effects the rest of the program is written
// against. Each header below holds one piece; this one says how they work
// together.
//
// How it works:
//
// Painting. Every window that draws itself (frames, labels, owner-drawn
// buttons, the slider) owns a surface: an image the size of its client area
// that Qt shows as it is. Paint() and TClientDC draw into the surface and what
// they draw stays until it is drawn over, so handlers may draw outside Paint
// (hover frames, highlights) and tests read the pixels back. Invalidate(erase)
// marks an area and asks Qt for a repaint; marks made before that repaint
// merge into one, which fills the class background brush first if any mark
// asked for erasing and then calls Paint() with the marked rectangle (a
// scrolled window's paint DC has its origin at the scroll position).
// UpdateWindow() runs a pending repaint at once. A window invalidated far
// more often than a screen refreshes may set a minimum paint interval, which
// holds Qt's repaints back to that rate. Drawing is exact and
// unantialiased: rectangles exclude their right and bottom edges, LineTo
// stops before its end point, Ellipse stays inside its box, text is opaque in
// the background colour unless told otherwise. "MS Sans Serif", "Times New
// Roman" and "Arial Narrow" map to Liberation Sans, Liberation Serif and
// Liberation Sans Narrow, loaded by path, at the cell height asked for, so
// text measures the same on every machine set up with scripts/install-deps. A top-level window's size includes a fixed
// frame (4 pixels), caption (19) and menu bar (19), so its client area does
// not depend on the desktop.
//
// Idle calls. TApplication::Run() alternates between letting Qt deliver what
// is waiting (input, posted events, repaints) and calling the main window's
// IdleAction() in a loop for a slice of 4 ms, or until it returns false, when
// the loop sleeps until the next event, or until the moment an idle action
// asked to be woken at (TApplication::WakeIdleAt). An idle call costs one
// clock reading;
// a click waits at most one slice plus the running idle call; repaints asked
// for during a slice happen once, after it.
//
// Response tables. Each window class may own a static table of entries made by
// OnCommand, OnChildNotifyAllCodes, OnCommandEnable, OnMouseMove, OnSize,
// OnCtlColor and their kin, each naming a member function; the table chains
// to its base class's table. Dispatch() searches a class's own entries in
// order, then the chained tables, and calls the first match. A push button's
// click is also the command with its id. Before a popup menu opens, each
// item's enabler runs; an item without one is available when some table has a
// command handler for it. A menu item's shortcut key sends its command when
// its enabler, asked at the key press, allows. TPopupMenu opens a context menu at a point and
// sends the chosen item's command to its window.
//
// Dialogs. TDialog builds its dialog from a resource table in resources/
// (dialog units converted with the dialog font's base units), hands each
// control object created by the dialog's constructor its template control,
// copies the transfer buffer into the controls in creation order, runs
// modally and copies back only on OK. TFileOpenDialog, TFileSaveDialog and
// MessageBox run Qt's dialogs. Any of them, and a popup menu, can be
// answered without a person: AnswerNextModal() queues a function that sees
// what the modal shows and returns the button (and file name, or menu item)
// that closes it; on the offscreen platform an unanswered modal is cancelled
// and reported instead of waiting forever.
#pragma once

#include "platform/application.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/color.h"
#include "platform/constants.h"
#include "platform/control.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/file_dialog.h"
#include "platform/frame_window.h"
#include "platform/gdi_objects.h"
#include "platform/geometry.h"
#include "platform/modal_answer.h"
#include "platform/picture_file.h"
#include "platform/popup_menu.h"
#include "platform/resources.h"
#include "platform/response_table.h"
#include "platform/scroll_bar.h"
#include "platform/scroller.h"
#include "platform/slider.h"
#include "platform/window.h"
#include "platform/window_image.h"
