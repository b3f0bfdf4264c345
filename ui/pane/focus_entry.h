#pragma once
// Tells when the focus enters the pane from another control of the window,
// as against coming back with the window or from a closed menu.

#include <QFocusEvent>

#include "ui/pane/pane_behaviour.h"

namespace quotary {

class FocusEntry : public PaneBehaviour {
    Q_OBJECT

public:
    explicit FocusEntry(QsciScintilla& component);

    // The component has just taken the focus.
    void FocusArrived(const QFocusEvent& event);

signals:
    void Entered();

private:
    // The pane had the focus when its window was last left.
    bool left_with_window_ = false;
};

}  // namespace quotary
