/*
 * Groups recorded changes into undo steps. BeginStep puts the open step at the back of undo_ at
 * once, or reopens the one there, so Record and EndStep both work on undo_.back(). A step that
 * recorded something empties the redo list when it ends, while TakeUndo and TakeRedo carry steps
 * between the lists and seal the group.
 */
#include "ui/pane/edit_history.h"

#include <utility>

namespace quotary {

void EditHistory::BeginStep(EditKind kind, const CaretState& before) {
    open_ = true;
    continued_ = !sealed_ && kind != EditKind::Other && !undo_.empty() &&
                 undo_.back().kind == kind && redo_.empty();
    if (!continued_) {
        EditStep step;
        step.kind = kind;
        step.before = before;
        undo_.push_back(std::move(step));
    }
    recorded_ = false;
}

void EditHistory::Record(TextChange change) {
    if (!open_) {
        return;
    }
    recorded_ = true;
    std::vector<TextChange>& changes = undo_.back().changes;
    // A run of typing or of deleting is kept as one change: a long typed
    // text then costs its bytes, not a record for every character.
    if (!changes.empty() && changes.back().kind == change.kind) {
        TextChange& last = changes.back();
        const bool insert = change.kind == TextChange::Kind::Insert;
        if (insert && change.position == last.position + last.bytes.size()) {
            last.bytes += change.bytes;  // typed on
            return;
        }
        if (!insert && change.position == last.position) {
            last.bytes += change.bytes;  // deleted forwards
            return;
        }
        // Backspacing over "c" at 2 and then "b" at 1 fits, as 1 + 1 is 2, and leaves one deletion
        // of "bc" at 1.
        if (!insert && change.position + change.bytes.size() == last.position) {
            last.bytes.insert(0, change.bytes);  // deleted backwards
            last.position = change.position;
            return;
        }
    }
    changes.push_back(std::move(change));
}

bool EditHistory::EndStep(const CaretState& after) {
    if (!open_) {
        return false;
    }
    open_ = false;
    EditStep& step = undo_.back();
    const bool changed = recorded_;
    if (!continued_ && !changed) {
        undo_.pop_back();
        return false;
    }
    // A reopened step that gained nothing stays in the list with its earlier caret state, and the
    // redo list is kept.
    if (!changed) {
        return false;
    }
    step.after = after;
    redo_.clear();
    // Typing and deleting leave the group open for the next command of their kind.
    sealed_ = step.kind == EditKind::Other;
    if (undo_.size() > max_steps_) {
        undo_.pop_front();
    }
    return true;
}

const EditStep& EditHistory::TakeUndo() {
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    sealed_ = true;
    // The reference holds only until the redo list next changes.
    return redo_.back();
}

const EditStep& EditHistory::TakeRedo() {
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    sealed_ = true;
    return undo_.back();
}

void EditHistory::Clear() {
    undo_.clear();
    redo_.clear();
    open_ = false;
    sealed_ = true;
}

}  // namespace quotary
