/*
 * Builds fixed-pitch fonts from sizes in pixels, converted to points.
 */
#include "ui/widgets/text_font.h"

#include <QWidget>
#include <algorithm>

namespace quotary {

QFont FontOfPixels(const QString& family, int pixels, const QWidget& widget) {
    QFont font(family);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // On a 96 dpi screen 13 pixels become 9.75 points; max prevents division by zero.
    font.setPointSizeF(pixels * 72.0 / std::max(1, widget.logicalDpiY()));
    return font;
}

QFont PaneTextFont(const QWidget& widget) {
    return FontOfPixels(QStringLiteral("Liberation Mono"), kTextFontPixels, widget);
}

}  // namespace quotary
