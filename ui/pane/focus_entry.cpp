#include "ui/pane/focus_entry.h"

#include <QApplication>

namespace quotary {

FocusEntry::FocusEntry(QsciScintilla& component) : PaneBehaviour(component) {
    // Leaving the window takes the focus from every control; whether it was
    // here tells, when the window comes back, if the focus returns or enters.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == nullptr) {
            left_with_window_ = old == &component_ || old == component_.viewport();
        }
    });
}

void FocusEntry::FocusArrived(const QFocusEvent& event) {
    // Getting the focus back with the window, or from a closed menu, is no
    // entering from another control; but the focus may have been moved here
    // while the window was inactive (restored from being minimised), and
    // then it arrives with the window.
    const bool back_with_window =
        event.reason() == Qt::ActiveWindowFocusReason && left_with_window_;
    left_with_window_ = false;
    if (!back_with_window && event.reason() != Qt::PopupFocusReason) {
        emit Entered();
    }
}

}  // namespace quotary
