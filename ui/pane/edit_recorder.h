#pragma once
// Recording of the user's edits: the component's announcements before each
// change become the steps of the pane's undo lists, grouped by command.
//
// The component's own undo list is off: it could neither hold the trimming of
// trailing spaces in the step that caused it nor drop only its oldest step.

#include <string>

#include "ui/pane/edit_history.h"
#include "ui/pane/pane_behaviour.h"
#include "ui/pane/touched_lines.h"

namespace quotary {

class EditRecorder : public PaneBehaviour {
    Q_OBJECT

public:
    explicit EditRecorder(QsciScintilla& component);

    // One editing command of the user, for as long as it lives. Everything
    // it changes in the document is recorded as one undo step (or added to
    // the last step of the same kind), and Edited() follows when the
    // document changed. Scopes nest; the outermost one counts.
    class UserEdit {
    public:
        UserEdit(EditRecorder& recorder, EditKind kind);
        ~UserEdit();
        UserEdit(const UserEdit&) = delete;
        UserEdit& operator=(const UserEdit&) = delete;

    private:
        EditRecorder& recorder_;
    };

    // A change by the program through the line list, for as long as it
    // lives: neither recorded nor announced, and it ends any group of typing.
    class ProgramChange {
    public:
        explicit ProgramChange(EditRecorder& recorder);
        ~ProgramChange();
        ProgramChange(const ProgramChange&) = delete;
        ProgramChange& operator=(const ProgramChange&) = delete;

    private:
        EditRecorder& recorder_;
    };

    // The next edit starts a group of its own (a caret move, a click, a
    // program change came between).
    void Seal() { history_.Seal(); }
    // Forgets every step, as clearing the pane's lines does.
    void Clear() { history_.Clear(); }

    // The user's edit that put `inserted` in place of the whole document,
    // which was `removed`, by a swap of documents the recorder did not see:
    // one undo step of its own; Edited() follows when it changed anything.
    void RecordReplacement(std::string removed, std::string inserted, const CaretState& before,
                           const CaretState& after);

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    void Undo();
    void Redo();

signals:
    // A user edit is about to open its step.
    void UserEditBeginning();
    // The edit's last change is in and its step still open: what changes now
    // joins the step. `touched` are the lines that the edit changed.
    void UserEditClosing(const LineRanges& touched);
    // A step was recorded, undone or redone.
    void Edited();

private:
    void OnModified(int position, int type, int length);
    void FinishPendingInsert();
    void BeginUserEdit(EditKind kind);
    void EndUserEdit();
    void CloseImplicitEdit();
    void ApplyStep(const EditStep& step, bool forward);

    EditHistory history_;
    TouchedLines touched_;
    int user_edit_depth_ = 0;
    bool implicit_edit_open_ = false;
    int program_change_depth_ = 0;
    bool edit_changed_document_ = false;
    // The component announces an insertion before its text is in.
    struct PendingInsert {
        long position = 0;
        long length = 0;
    };
    PendingInsert pending_insert_;
};

}  // namespace quotary
