/*
 * Steps a bounded number by arrow clicks or the Up and Down keys and mirrors it in a line edit.
 * Steps and range changes all go through SetPosition, which clamps the value, rewrites the buddy's
 * text and announces real changes. A buddy is optional, so code that touches it outside SetBuddy
 * checks for null first.
 */
#include "ui/widgets/up_down.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "ui/widgets/accessible_interfaces.h"

namespace quotary {
namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // While an arrow is held down, clicked repeats, and each repeat is one step.
    button->setAutoRepeat(true);
    // The control takes the focus as a whole, never one of its arrows.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow)) {
    InstallAccessibleInterfaces();
    setFocusPolicy(Qt::StrongFocus);
    connect(up_, &QToolButton::clicked, this, &TUpDown::StepUp);
    connect(down_, &QToolButton::clicked, this, &TUpDown::StepDown);
}

void TUpDown::SetBuddy(QLineEdit* buddy) {
    buddy_ = buddy;
    const QRect edit = buddy->geometry();
    // QRect::right() is left + width - 1, so a buddy at x 10, 50 wide, puts the control at 60. The
    // geometry is copied once and doesn't follow later moves.
    setGeometry(edit.right() + 1, edit.top(), width(), edit.height());
    // A click in the buddy, or Tab onto it, lands here.
    buddy->setFocusProxy(this);
    buddy->setText(QString::number(position_));
}

void TUpDown::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    // Clamps the old position again: 50 becomes 20 under a range of 0 to 20, and is announced. The
    // minimum must not exceed the maximum, as std::clamp requires.
    SetPosition(position_);
}

void TUpDown::SetArrowNames(const QString& up, const QString& down) {
    up_->setAccessibleName(up);
    down_->setAccessibleName(down);
}

void TUpDown::SetPosition(int position) {
    position = std::clamp(position, minimum_, maximum_);
    const bool changed = position != position_;
    // Stored before anyone is told, so listeners calling Position() get the new value.
    position_ = position;
    if (buddy_ != nullptr) {
        buddy_->setText(QString::number(position_));
    }
    if (changed) {
        QAccessibleValueChangeEvent told(this, position_);
        QAccessible::updateAccessibility(&told);
        emit positionChanged(position_);
    }
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    if (!StepByKey(event->key())) {
        QWidget::keyPressEvent(event);
    }
}

void TUpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // An odd height gives the upper arrow the spare pixel: 21 splits into 11 and 10.
    const int upper = (height() + 1) / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

void TUpDown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    ShowFocusOnBuddy();
}

void TUpDown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    ShowFocusOnBuddy();
}

void TUpDown::ShowFocusOnBuddy() {
    // The buddy counts as focused while its proxy is (QWidget::hasFocus),
    // but is not told when that changes.
    if (buddy_ != nullptr) {
        buddy_->update();
    }
}

bool TUpDown::StepByKey(int key) {
    if (key == Qt::Key_Up) {
        StepUp();
        return true;
    }
    if (key == Qt::Key_Down) {
        StepDown();
        return true;
    }
    return false;
}

}  // namespace quotary
