#include "ui/pane/edit_recorder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ui/pane/component_access.h"

namespace quotary {

namespace {

using B = QsciScintillaBase;

long LineBreaksIn(std::string_view bytes) {
    return static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n'));
}

}  // namespace

EditRecorder::EditRecorder(QsciScintilla& component) : PaneBehaviour(component) {
    // Only the announcements before a change are asked for: the component
    // answers each announcement after a change with work that grows with the
    // caret's distance from the start of the text (a character count for
    // accessibility), which made typing in a large text slow; they are on
    // only while a screen reader listens (text_change_announcer.h). Without
    // them the component emits no textChanged() and no linesChanged(); the
    // pane has changed() and keeps its gutter itself.
    component_.SendScintilla(B::SCI_SETMODEVENTMASK,
                             B::SC_MOD_BEFOREINSERT | B::SC_MOD_BEFOREDELETE);
    connect(&component_, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                OnModified(position, type, length);
            });
}

EditRecorder::UserEdit::UserEdit(EditRecorder& recorder, EditKind kind) : recorder_(recorder) {
    recorder_.BeginUserEdit(kind);
}

EditRecorder::UserEdit::~UserEdit() {
    recorder_.EndUserEdit();
}

EditRecorder::ProgramChange::ProgramChange(EditRecorder& recorder) : recorder_(recorder) {
    recorder_.FinishPendingInsert();
    ++recorder_.program_change_depth_;
    recorder_.history_.Seal();
}

EditRecorder::ProgramChange::~ProgramChange() {
    --recorder_.program_change_depth_;
}

// ---------------------------------------------------------------------------
// Undo and redo

void EditRecorder::Undo() {
    CloseImplicitEdit();
    if (!history_.CanUndo()) {
        return;
    }
    ApplyStep(history_.TakeUndo(), false);
}

void EditRecorder::Redo() {
    CloseImplicitEdit();
    if (!history_.CanRedo()) {
        return;
    }
    ApplyStep(history_.TakeRedo(), true);
}

void EditRecorder::ApplyStep(const EditStep& step, bool forward) {
    {
        ProgramChange replay(*this);
        const auto apply = [this](const TextChange& change, bool insert) {
            const auto position = static_cast<unsigned long>(change.position);
            if (insert) {
                component_.SendScintilla(B::SCI_SETTARGETRANGE, position,
                                         static_cast<long>(position));
                component_.SendScintilla(B::SCI_REPLACETARGET,
                                         static_cast<uintptr_t>(change.bytes.size()),
                                         change.bytes.data());
            } else {
                component_.SendScintilla(B::SCI_DELETERANGE, position,
                                         static_cast<long>(change.bytes.size()));
            }
        };
        if (forward) {
            for (const TextChange& change : step.changes) {
                apply(change, change.kind == TextChange::Kind::Insert);
            }
        } else {
            for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
                apply(*it, it->kind == TextChange::Kind::Delete);
            }
        }
    }
    SetCaret(component_, forward ? step.after : step.before);
    component_.SendScintilla(B::SCI_SCROLLCARET);
    emit Edited();
}

void EditRecorder::RecordReplacement(std::string removed, std::string inserted,
                                     const CaretState& before, const CaretState& after) {
    CloseImplicitEdit();
    history_.BeginStep(EditKind::Other, before);
    if (!removed.empty()) {
        history_.Record({TextChange::Kind::Delete, 0, std::move(removed)});
    }
    if (!inserted.empty()) {
        history_.Record({TextChange::Kind::Insert, 0, std::move(inserted)});
    }
    if (history_.EndStep(after)) {
        emit Edited();
    }
}

// ---------------------------------------------------------------------------
// Steps

void EditRecorder::BeginUserEdit(EditKind kind) {
    if (user_edit_depth_++ > 0) {
        return;
    }
    CloseImplicitEdit();
    emit UserEditBeginning();
    touched_.Clear();
    edit_changed_document_ = false;
    history_.BeginStep(kind, Caret(component_));
}

void EditRecorder::EndUserEdit() {
    if (user_edit_depth_ > 1) {
        --user_edit_depth_;
        return;
    }
    FinishPendingInsert();
    if (edit_changed_document_) {
        const LineRanges touched = touched_.Ranges();
        touched_.Clear();
        emit UserEditClosing(touched);
    }
    user_edit_depth_ = 0;
    history_.EndStep(Caret(component_));
    if (edit_changed_document_) {
        emit Edited();
    }
}

void EditRecorder::CloseImplicitEdit() {
    if (!implicit_edit_open_) {
        return;
    }
    implicit_edit_open_ = false;
    FinishPendingInsert();
    history_.EndStep(Caret(component_));
    history_.Seal();
    emit Edited();
}

// ---------------------------------------------------------------------------
// Changes

void EditRecorder::OnModified(int position, int type, int length) {
    if (program_change_depth_ > 0 ||
        (type & (B::SC_MOD_BEFOREINSERT | B::SC_MOD_BEFOREDELETE)) == 0) {
        return;
    }
    FinishPendingInsert();
    if (user_edit_depth_ == 0 && !implicit_edit_open_) {
        // A change outside the pane's own commands (someone called the
        // component directly): a step of its own, closed once control
        // returns to the event loop.
        implicit_edit_open_ = true;
        touched_.Clear();
        history_.BeginStep(EditKind::Other, Caret(component_));
        QMetaObject::invokeMethod(this, &EditRecorder::CloseImplicitEdit, Qt::QueuedConnection);
    }
    edit_changed_document_ = true;
    if (type & B::SC_MOD_BEFOREINSERT) {
        // The announcement carries no text: it is read once it is in, at the
        // next change or at the end of the edit.
        pending_insert_ = {position, length};
        return;
    }
    std::string bytes(DocumentRange(component_, position, length));
    touched_.NoteDelete(LineOfPosition(component_, position), LineBreaksIn(bytes));
    history_.Record(
        {TextChange::Kind::Delete, static_cast<std::size_t>(position), std::move(bytes)});
}

void EditRecorder::FinishPendingInsert() {
    if (pending_insert_.length <= 0) {
        return;
    }
    const PendingInsert insert = std::exchange(pending_insert_, {});
    std::string bytes(DocumentRange(component_, insert.position, insert.length));
    touched_.NoteInsert(LineOfPosition(component_, insert.position), LineBreaksIn(bytes));
    history_.Record(
        {TextChange::Kind::Insert, static_cast<std::size_t>(insert.position), std::move(bytes)});
}

}  // namespace quotary
