/*
 * Places the two panels and the grip, and decides whether panel 0 shows a hint or a message.
 * ShowHint, ShowMessage and ClearMessage share the last hint, the message and a flag, so either
 * text can return when the other goes. Text put into panel 0 directly is not remembered and gives
 * way to the next of these calls that sets the panel.
 */
#include "ui/widgets/status_bar.h"

#include <QLabel>
#include <QSizeGrip>
#include <algorithm>

namespace quotary {
namespace {

constexpr int kPanelGap = 2;

QLabel* MakePanel(QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Text that looks like markup is shown as it is written.
    panel->setTextFormat(Qt::PlainText);
    panel->setIndent(2);
    return panel;
}

}  // namespace

// The grip is made last and so lies above the second panel, which reaches beneath it.
TStatusBar::TStatusBar(QWidget* parent)
    : QWidget(parent), panels_{MakePanel(this), MakePanel(this)}, grip_(new QSizeGrip(this)) {
    setFixedHeight(kHeight);
}

int TStatusBar::PanelWidth(int panel) const {
    return panels_[panel]->width();
}

void TStatusBar::SetFirstPanelWidth(int width) {
    first_width_ = width;
    PlacePanels();
}

QString TStatusBar::PanelText(int panel) const {
    return panels_[panel]->text();
}

void TStatusBar::SetPanelText(int panel, const QString& text) {
    // Unchanged text costs no repaint: the hint is set at every idle moment.
    if (panels_[panel]->text() != text) {
        panels_[panel]->setText(text);
    }
}

void TStatusBar::ShowHint(const QString& hint) {
    if (hint != last_hint_) {
        hint_hides_message_ = true;
        last_hint_ = hint;
    }
    // After the hint "Copy" and the message "Done", a repeated "Copy" leaves "Done" standing. An
    // empty hint then sets the flag, and the next "Copy" hides the message.
    const bool message_shows = !message_.isEmpty() && (hint.isEmpty() || !hint_hides_message_);
    SetPanelText(0, message_shows ? message_ : hint);
}

void TStatusBar::ShowMessage(const QString& message) {
    message_ = message;
    hint_hides_message_ = false;
    SetPanelText(0, message_.isEmpty() ? last_hint_ : message_);
}

void TStatusBar::ClearMessage() {
    if (!message_.isEmpty()) {
        message_.clear();
        SetPanelText(0, last_hint_);
    }
}

void TStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlacePanels();
    // SetFirstPanelWidth doesn't resize the bar, so a handler may call it without raising this
    // signal again.
    emit resized();
}

void TStatusBar::PlacePanels() {
    const int grip_size = height() - kPanelGap;
    grip_->setGeometry(width() - grip_size, kPanelGap, grip_size, grip_size);
    const int first = std::max(0, first_width_);
    panels_[0]->setGeometry(0, kPanelGap, first, height() - kPanelGap);
    // In a bar 300 wide with a first panel of 100, the second starts at 102 and is 198 wide; a
    // first panel wider than the bar leaves it 0.
    const int second_left = first + kPanelGap;
    panels_[1]->setGeometry(second_left, kPanelGap, std::max(0, width() - second_left),
                            height() - kPanelGap);
}

}  // namespace quotary
