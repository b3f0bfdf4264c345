#include "ui/widgets/click_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "ui/widgets/accessible_interfaces.h"

namespace quotary {
namespace {

bool IsClickButton(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton;
}

bool IsClickKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    InstallAccessibleInterfaces();
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Reached by Tab; a click keeps the focus where it was, so that Enter
    // still means the dialog's default button.
    setFocusPolicy(Qt::TabFocus);
}

void ClickLabel::Activate() {
    emit clicked(mapToGlobal(rect().bottomLeft()));
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    // Taking the press makes this label receive the matching release.
    if (IsClickButton(event->button())) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the label and released elsewhere is no click.
    if (IsClickButton(event->button()) && rect().contains(event->position().toPoint())) {
        event->accept();
        emit clicked(event->globalPosition().toPoint());
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    // With a modifier the key is someone else's (Enter in a dialog, say).
    if (IsClickKey(event->key()) && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        event->accept();
        Activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(backgroundRole());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}

}  // namespace quotary
