#pragma once
// The undo and redo lists of one pane.
//
// The pane records every change the user's editing makes to its document, as
// raw insertions and deletions of bytes, and groups them into steps: one step
// per command, and consecutive commands of the same groupable kind (typing,
// deleting backwards, deleting forwards) in one step. The pane keeps its own
// lists rather than the component's because only so can a step hold the
// trailing spaces trimmed after an edit and can the oldest step be dropped
// when the list is full.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace quotary {

struct TextChange {
    enum class Kind { Insert, Delete };
    Kind kind;
    std::size_t position;
    std::string bytes;
};

// Where the selection was before and after a step, virtual space included.
struct CaretState {
    long anchor = 0;
    long anchor_virtual = 0;
    long caret = 0;
    long caret_virtual = 0;
};

enum class EditKind { Typing, DeleteBackward, DeleteForward, Other };

struct EditStep {
    EditKind kind = EditKind::Other;
    std::vector<TextChange> changes;
    CaretState before;
    CaretState after;
};

class EditHistory {
public:
    static constexpr std::size_t kMaxUndo = 256;

    explicit EditHistory(std::size_t max_steps = kMaxUndo) : max_steps_(max_steps) {}

    // Opens a step for one command. It continues the last step when both are
    // of the same groupable kind and nothing has sealed the last one since.
    void BeginStep(EditKind kind, const CaretState& before);
    void Record(TextChange change);
    // Closes the step; a step without changes is dropped. Returns whether the
    // step recorded a change.
    bool EndStep(const CaretState& after);
    bool StepOpen() const { return open_; }

    // The next step starts a group of its own (a caret move, a click, a
    // program change came between).
    void Seal() { sealed_ = true; }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Moves the newest step to the redo list and returns it for reverting.
    const EditStep& TakeUndo();
    // Moves the newest undone step back and returns it for applying again.
    const EditStep& TakeRedo();

    void Clear();
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }

private:
    std::size_t max_steps_;
    std::deque<EditStep> undo_;
    std::vector<EditStep> redo_;
    bool open_ = false;
    bool continued_ = false;  // the open step is the last undo step, reopened
    bool sealed_ = true;
    bool recorded_ = false;  // the open step has recorded a change
};

}  // namespace quotary
