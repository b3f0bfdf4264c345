#include "ui/widgets/click_label.h"

#include <QMouseEvent>

namespace quotary {
namespace {

bool IsClickButton(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton;
}

}  // namespace

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    setContextMenuPolicy(Qt::PreventContextMenu);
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

}  // namespace quotary
