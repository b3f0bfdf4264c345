#pragma once
// The two kinds of change a pane tells apart (private to the pane's sources).

#include "ui/pane/editor_pane.h"

namespace quotary {

// One editing command of the user. Everything it changes in the document is
// recorded as one undo step (or added to the last step of the same kind), the
// lines it touched lose their trailing spaces at the end, and changed() is
// emitted when the document changed.
class EditorPane::UserEdit {
public:
    UserEdit(EditorPane& pane, EditKind kind) : pane_(pane) { pane_.BeginUserEdit(kind); }
    ~UserEdit() { pane_.EndUserEdit(); }
    UserEdit(const UserEdit&) = delete;
    UserEdit& operator=(const UserEdit&) = delete;

private:
    EditorPane& pane_;
};

// A change by the program through the line list: neither recorded nor
// announced, and it ends any group of typing.
class EditorPane::ProgramChange {
public:
    explicit ProgramChange(EditorPane& pane) : pane_(pane) {
        pane_.FinishPendingInsert();
        ++pane_.program_change_depth_;
        pane_.history_.Seal();
    }
    ~ProgramChange() { --pane_.program_change_depth_; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    EditorPane& pane_;
};

// Begin update and End update around a program change, also when it fails.
class EditorPane::UpdateBracket {
public:
    explicit UpdateBracket(EditorPane& pane) : pane_(pane) { pane_.BeginUpdate(); }
    ~UpdateBracket() { pane_.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    EditorPane& pane_;
};

}  // namespace quotary
