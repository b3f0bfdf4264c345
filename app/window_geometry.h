#pragma once
// The main window's size rules.

#include <QMargins>
#include <QRect>
#include <QSize>

#include "ui/widgets/window_room.h"

namespace quotary {

// The client area when the window is created; the controls' sizes and
// positions are laid out for it.
inline constexpr QSize kStartClientSize(572, 573);

// The outer size, frame included, is never less than this where the screen
// has room for it.
inline constexpr int kMinimumWindowWidth = 550;
inline constexpr int kMinimumWindowHeight = 600;

// No screen at all: no limit from it.
inline constexpr QSize kNoScreenLimit(1 << 20, 1 << 20);

// The least client size: the one that keeps the outer size at the minimum
// with the frame at hand, the window's actual frame. Its height is never
// more than with the usual frame, so that the start height always fits, also
// where the window system draws a thinner frame or none at all; the start
// width fits whatever the frame. Where the screen's available area, given in
// the logical pixels that Qt lays out in (so smaller at larger scale
// factors), is smaller, the window with its frame fits into it instead.
QSize MinimumClientSize(const QMargins& frame, const QSize& available = kNoScreenLimit);

// Where the window opens, as the frame's top left corner and the client
// size: the start size, less where the available area has no room for it
// with the usual frame, centred in that area, and never with its title bar
// above or left of it.
struct StartPlace {
    QPoint frame_top_left;
    QSize client_size;
};
StartPlace StartPlaceIn(const QRect& available);

// The width change announced before the window is resized: the proposed
// client width, raised to the least one, less the current one.
int AnnouncedWidthDelta(int proposed_width, int current_width, int minimum_width);

}  // namespace quotary
