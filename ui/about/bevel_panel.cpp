/*
 * Draws the outer bevel along the widget's edge and the inner one in the rectangle that is left,
 * taking the shades from the current palette at each paint.
 */
#include "ui/about/bevel_panel.h"

#include <QPainter>

namespace quotary {
namespace {

void DrawBevel(QPainter& painter, const QRect& box, BevelCut cut, const QPalette& palette) {
    if (cut == BevelCut::None) {
        return;
    }
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor& top_left = cut == BevelCut::Raised ? light : dark;
    const QColor& bottom_right = cut == BevelCut::Raised ? dark : light;
    // The top and left lines stop a pixel short, leaving two corners to the other shade: in a box
    // 10 wide, the top covers columns 0 to 8.
    painter.fillRect(QRect(box.left(), box.top(), box.width() - 1, 1), top_left);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height() - 1), top_left);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), bottom_right);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), bottom_right);
}

}  // namespace

BevelPanel::BevelPanel(BevelCut outer, BevelCut inner, QWidget* parent)
    : QWidget(parent), outer_(outer), inner_(inner) {}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawBevel(painter, rect(), outer_, palette());
    // Without an outer bevel the inner one sits on the edge itself.
    const QRect inside = outer_ == BevelCut::None ? rect() : rect().adjusted(1, 1, -1, -1);
    DrawBevel(painter, inside, inner_, palette());
}

}  // namespace quotary
