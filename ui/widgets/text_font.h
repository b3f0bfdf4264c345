#pragma once
// The fixed font of the panes' text, which every view of declarations shares
// (the panes, the Options dialog's previews), so that continuation lines
// line up under the first wherever they are shown.

#include <QFont>

class QWidget;

namespace quotary {

inline constexpr int kTextFontPixels = 13;

// A fixed font of a family at a size in pixels, given in points for the
// widget's screen (the editor component sizes fonts in points).
QFont FontOfPixels(const QString& family, int pixels, const QWidget& widget);

// Liberation Mono of 13 pixels, whose widths match the usual Courier New's.
QFont PaneTextFont(const QWidget& widget);

}  // namespace quotary
