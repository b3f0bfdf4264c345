#pragma once
// The normal (stream), column and line selection modes: which shape the keys
// that extend the selection give it. Switching keeps the selection's ends.

#include "ui/pane/edit_history.h"
#include "ui/pane/pane_behaviour.h"

namespace quotary {

enum class SelectionMode { Normal, Column, Line };

class SelectionModes : public PaneBehaviour {
    Q_OBJECT

public:
    explicit SelectionModes(QsciScintilla& component);

    SelectionMode Mode() const { return mode_; }
    void SetMode(SelectionMode mode);

    // Runs a movement of the component; one that extends the selection
    // gives it the shape of the mode.
    void Move(int plain_message, int extend_message, bool extend);
    // The selection as the user made it, before the component widened it to
    // whole lines.
    CaretState LogicalSelection() const;
    // Places a selection in the current mode and scrolls to its caret.
    void Place(const CaretState& selection);

private:
    SelectionMode mode_ = SelectionMode::Normal;
    CaretState line_selection_;
};

}  // namespace quotary
