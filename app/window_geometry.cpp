/*
 * Works out the smallest client size, the opening place and the announced width change by plain
 * arithmetic, subtracting the frame from outer limits and adding it to client sizes.
 */
#include "app/window_geometry.h"

#include <algorithm>

namespace quotary {

QSize MinimumClientSize(const QMargins& frame, const QSize& available) {
    const int frame_width = frame.left() + frame.right();
    const int frame_height =
        std::max(frame.top() + frame.bottom(), kUsualFrame.top() + kUsualFrame.bottom());
    const int outer_width = std::min(kMinimumWindowWidth, available.width());
    const int outer_height = std::min(kMinimumWindowHeight, available.height());
    // A frame larger than the outer limit gives 0 here, never a negative size.
    return QSize(std::max(0, outer_width - frame_width), std::max(0, outer_height - frame_height));
}

StartPlace StartPlaceIn(const QRect& available) {
    const QSize client = kStartClientSize.boundedTo(ClientRoomIn(available.size()));
    const QSize outer = client.grownBy(kUsualFrame);
    const QPoint centred = available.center() - QPoint(outer.width() / 2, outer.height() / 2);
    return {QPoint(std::max(available.left(), centred.x()), std::max(available.top(), centred.y())),
            client};
}

int AnnouncedWidthDelta(int proposed_width, int current_width, int minimum_width) {
    // With 400 proposed, 500 as minimum and 572 current, the result is -72, not -172.
    return std::max(proposed_width, minimum_width) - current_width;
}

}  // namespace quotary
