#include "ui/widgets/tool_bar.h"

#include <QAction>
#include <QPainter>
#include <QToolButton>

#include "ui/widgets/accessible_interfaces.h"

namespace quotary {
namespace {

constexpr int kBorder = 1;
// The items sit in the middle, between the separator lines at the edges.
constexpr int kItemTop = (TToolBar::kHeight - TToolBar::kItemHeight) / 2;

}  // namespace

TToolBar::TToolBar(QWidget* parent) : QFrame(parent) {
    SetAccessibleRole(*this, QAccessible::ToolBar);
    setFixedHeight(kHeight);
}

QToolButton* TToolBar::AddButton(const char* name, QAction* action) {
    QToolButton* button = AddItem(name, kButtonWidth);
    button->setDefaultAction(action);
    button->setIconSize(QSize(16, 16));
    return button;
}

QToolButton* TToolBar::AddBlank(const char* name, int width) {
    QToolButton* blank = AddItem(name, width);
    // A gap shows nothing and does nothing: no button to assistive technology
    // (told before it is disabled, which already asks for its interface).
    SetAccessibleRole(*blank, QAccessible::Separator);
    blank->setEnabled(false);
    return blank;
}

void TToolBar::SetItemWidth(QToolButton* item, int width) {
    item->setFixedWidth(width);
    PlaceItems();
}

void TToolBar::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // Etched separator lines along the top and the bottom edge.
    QPainter painter(this);
    const QPalette& colours = palette();
    const int right = width() - 1;
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, height() - 2, right, height() - 2);
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(0, 1, right, 1);
    painter.drawLine(0, height() - 1, right, height() - 1);
}

QToolButton* TToolBar::AddItem(const char* name, int width) {
    auto* item = new QToolButton(this);
    item->setObjectName(QString::fromLatin1(name));
    item->setAutoRaise(true);
    item->setFocusPolicy(Qt::NoFocus);
    item->setFixedSize(width, kItemHeight);
    items_.push_back(item);
    PlaceItems();
    return item;
}

void TToolBar::PlaceItems() {
    int left = kBorder;
    for (QToolButton* item : items_) {
        item->move(left, kItemTop);
        left += item->width();
    }
}

}  // namespace quotary
