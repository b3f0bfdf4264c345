#pragma once
// The main window's size rules.

#include <QMargins>
#include <QSize>

namespace quotary {

// The client area when the window is created; the controls' sizes and
// positions are laid out for it.
inline constexpr QSize kStartClientSize(572, 573);

// The outer size, frame included, is never less than this.
inline constexpr int kMinimumWindowWidth = 550;
inline constexpr int kMinimumWindowHeight = 600;

// The usual frame: borders of 4 pixels and a caption of 19.
inline constexpr QMargins kUsualFrame(4, 23, 4, 4);

// The least client size: the one that keeps the outer size at the minimum
// with the frame at hand, the window's actual frame. Its height is never
// more than with the usual frame, so that the start height always fits, also
// where the window system draws a thinner frame or none at all; the start
// width fits whatever the frame.
QSize MinimumClientSize(const QMargins& frame);

// The width change announced before the window is resized: the proposed
// client width, raised to the least one, less the current one.
int AnnouncedWidthDelta(int proposed_width, int current_width, int minimum_width);

}  // namespace quotary
