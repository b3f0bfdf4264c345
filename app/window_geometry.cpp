#include "app/window_geometry.h"

#include <algorithm>

namespace quotary {

QSize MinimumClientSize(const QMargins& frame) {
    const int frame_width = frame.left() + frame.right();
    const int frame_height =
        std::max(frame.top() + frame.bottom(), kUsualFrame.top() + kUsualFrame.bottom());
    return QSize(std::max(0, kMinimumWindowWidth - frame_width),
                 std::max(0, kMinimumWindowHeight - frame_height));
}

int AnnouncedWidthDelta(int proposed_width, int current_width, int minimum_width) {
    return std::max(proposed_width, minimum_width) - current_width;
}

}  // namespace quotary
