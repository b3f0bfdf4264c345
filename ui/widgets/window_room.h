#pragma once
// How much of a screen a window may take: the frame it is reckoned with
// before the window system tells its own, and the room that leaves for the
// window's client area.

#include <QMargins>
#include <QSize>

namespace quotary {

// The usual frame: borders of 4 pixels and a caption of 19.
inline constexpr QMargins kUsualFrame(4, 23, 4, 4);

// The largest client size whose window, with the usual frame, fits into the
// screen's available area, given in the logical pixels that Qt lays out in
// (so smaller at larger scale factors).
inline QSize ClientRoomIn(const QSize& available) {
    const QSize frame(kUsualFrame.left() + kUsualFrame.right(),
                      kUsualFrame.top() + kUsualFrame.bottom());
    return (available - frame).expandedTo(QSize(0, 0));
}

}  // namespace quotary
