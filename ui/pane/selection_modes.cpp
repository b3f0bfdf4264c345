/*
 * Reads the selection as an anchor and a caret, each with its virtual space, and lays it out again
 * in the shape of the current mode. SetMode and the extending moves take the ends from
 * LogicalSelection and hand them to Place. Line mode needs a copy of its own, line_selection_,
 * because the component then works with whole lines; Place fills it, and LogicalSelection trusts
 * it while the component still reports a line selection.
 */
#include "ui/pane/selection_modes.h"

#include "ui/pane/component_access.h"

namespace quotary {

using B = QsciScintillaBase;

SelectionModes::SelectionModes(QsciScintilla& component) : PaneBehaviour(component) {}

void SelectionModes::SetMode(SelectionMode mode) {
    // Read before mode_ changes, because LogicalSelection goes by the old mode to find the ends. A
    // bare caret is left where it is, without the scrolling that Place does.
    const CaretState selection = LogicalSelection();
    const bool had_selection = component_.SendScintilla(B::SCI_GETSELECTIONEMPTY) == 0;
    mode_ = mode;
    if (had_selection) {
        Place(selection);
    }
}

void SelectionModes::Move(int plain_message, int extend_message, bool extend) {
    if (!extend) {
        component_.SendScintilla(plain_message);
    } else if (mode_ == SelectionMode::Normal) {
        component_.SendScintilla(extend_message);
    } else {
        const CaretState from = LogicalSelection();
        // Dropping the selection first makes the plain move start at the caret and not at an edge
        // of the selection. With anchor 10 and caret 20, one single-byte character to the right
        // gives caret 21, and Place then selects from 10 to 21.
        SetCaret(component_, {from.caret, from.caret_virtual, from.caret, from.caret_virtual});
        component_.SendScintilla(plain_message);
        const CaretState to = Caret(component_);
        Place({from.anchor, from.anchor_virtual, to.caret, to.caret_virtual});
    }
}

CaretState SelectionModes::LogicalSelection() const {
    if (mode_ == SelectionMode::Line &&
        component_.SendScintilla(B::SCI_GETSELECTIONMODE) == B::SC_SEL_LINES) {
        // The ends that the user moved are kept here.
        return line_selection_;
    }
    if (component_.SendScintilla(B::SCI_SELECTIONISRECTANGLE) != 0) {
        return {component_.SendScintilla(B::SCI_GETRECTANGULARSELECTIONANCHOR),
                component_.SendScintilla(B::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE),
                component_.SendScintilla(B::SCI_GETRECTANGULARSELECTIONCARET),
                component_.SendScintilla(B::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE)};
    }
    return Caret(component_);
}

void SelectionModes::Place(const CaretState& selection) {
    switch (mode_) {
        case SelectionMode::Normal:
            SetCaret(component_, selection);
            break;
        case SelectionMode::Column:
            // At each end the position goes before the virtual space, since setting a position
            // resets that end's virtual space to 0.
            component_.SendScintilla(B::SCI_SETRECTANGULARSELECTIONANCHOR, selection.anchor);
            component_.SendScintilla(B::SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE,
                                     selection.anchor_virtual);
            component_.SendScintilla(B::SCI_SETRECTANGULARSELECTIONCARET, selection.caret);
            component_.SendScintilla(B::SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE,
                                     selection.caret_virtual);
            break;
        case SelectionMode::Line:
            SetCaret(component_, selection);
            // Twice: the first call also makes every caret move extend the
            // selection, the second takes that back and keeps the mode.
            component_.SendScintilla(B::SCI_SETSELECTIONMODE, B::SC_SEL_LINES);
            component_.SendScintilla(B::SCI_SETSELECTIONMODE, B::SC_SEL_LINES);
            line_selection_ = selection;
            break;
    }
    component_.SendScintilla(B::SCI_SCROLLCARET);
}

}  // namespace quotary
