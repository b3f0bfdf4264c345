/*
 * Checks how an undo history collects edits into steps and hands them back. A step is opened with
 * BeginStep, filled by Record and closed by EndStep; neighbouring steps of one kind may merge
 * until Seal or another kind comes between. TakeUndo and TakeRedo give back the step they move to
 * the other list, the latest first, and a newly recorded step empties the redo list. The history
 * is driven directly here, without a pane or any text.
 */
#include "ui/pane/edit_history.h"

#include <gtest/gtest.h>

namespace quotary {
namespace {

TextChange Insert(std::size_t position, std::string bytes) {
    return {TextChange::Kind::Insert, position, std::move(bytes)};
}

// Plays one complete step with a single insertion; whether it stands alone or joins the previous
// step is up to the history.
void RecordStep(EditHistory& history, EditKind kind, std::size_t position, std::string bytes) {
    history.BeginStep(kind, {});
    history.Record(Insert(position, std::move(bytes)));
    history.EndStep({});
}

TEST(EditHistory, GroupsConsecutiveStepsOfTheSameKindUntilSealed) {
    EditHistory history;
    RecordStep(history, EditKind::Typing, 0, "a");
    RecordStep(history, EditKind::Typing, 1, "b");
    EXPECT_EQ(history.UndoCount(), 1u);
    history.Seal();  // the caret moved
    // Same kind as before, so without the Seal above this step could have joined the first group.
    RecordStep(history, EditKind::Typing, 5, "c");
    EXPECT_EQ(history.UndoCount(), 2u);
    // A change of kind starts a new step without any Seal.
    RecordStep(history, EditKind::DeleteBackward, 5, "c");
    EXPECT_EQ(history.UndoCount(), 3u);
}

TEST(EditHistory, RunsOfTypingAndDeletingBecomeOneChange) {
    EditHistory history;
    RecordStep(history, EditKind::Typing, 3, "a");
    RecordStep(history, EditKind::Typing, 4, "bc");
    history.BeginStep(EditKind::DeleteBackward, {});
    // Deleting backward walks towards the start, so the later byte goes in front: "c" at 5 and
    // then "b" at 4 become "bc" at 4.
    history.Record({TextChange::Kind::Delete, 5, "c"});
    history.Record({TextChange::Kind::Delete, 4, "b"});
    history.EndStep({});
    history.BeginStep(EditKind::DeleteForward, {});
    // Deleting forward leaves the position where it is, so the bytes are appended: "x" and "y" at
    // 1 become "xy" at 1.
    history.Record({TextChange::Kind::Delete, 1, "x"});
    history.Record({TextChange::Kind::Delete, 1, "y"});
    history.EndStep({});

    // The step is copied, because TakeUndo returns a reference and further calls follow. The steps
    // come back in reverse order of recording.
    const EditStep forward = history.TakeUndo();
    ASSERT_EQ(forward.changes.size(), 1u);
    EXPECT_EQ(forward.changes[0].position, 1u);
    EXPECT_EQ(forward.changes[0].bytes, "xy");
    const EditStep backward = history.TakeUndo();
    ASSERT_EQ(backward.changes.size(), 1u);
    EXPECT_EQ(backward.changes[0].position, 4u);
    EXPECT_EQ(backward.changes[0].bytes, "bc");
    const EditStep typed = history.TakeUndo();
    ASSERT_EQ(typed.changes.size(), 1u);
    EXPECT_EQ(typed.changes[0].bytes, "abc");
}

TEST(EditHistory, OtherStepsNeverGroup) {
    EditHistory history;
    RecordStep(history, EditKind::Other, 0, "\n");
    // Position 1 directly follows the first insertion, so it is the kind alone that keeps the two
    // steps apart.
    RecordStep(history, EditKind::Other, 1, "\n");
    EXPECT_EQ(history.UndoCount(), 2u);
}

TEST(EditHistory, StepWithoutChangeIsDropped) {
    EditHistory history;
    history.BeginStep(EditKind::Other, {});
    // A false result tells the caller that nothing was recorded and no step was kept.
    EXPECT_FALSE(history.EndStep({}));
    EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistory, UndoAndRedoMoveStepsBetweenTheLists) {
    EditHistory history;
    RecordStep(history, EditKind::Other, 0, "a");
    RecordStep(history, EditKind::Other, 1, "b");
    EXPECT_EQ(history.TakeUndo().changes[0].bytes, "b");
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(history.TakeRedo().changes[0].bytes, "b");
    history.TakeUndo();
    RecordStep(history, EditKind::Other, 1, "c");  // a new change ends redo
    EXPECT_FALSE(history.CanRedo());
    // The two steps are "a" and "c"; the undone "b" is gone for good.
    EXPECT_EQ(history.UndoCount(), 2u);
}

TEST(EditHistory, DropsTheOldestStepBeyondTheLimit) {
    EditHistory history;
    // Each step carries its index as text, so the survivor names itself: with ten steps too many,
    // 0 to 9 fall out and "10" is the oldest left.
    for (std::size_t i = 0; i < EditHistory::kMaxUndo + 10; ++i) {
        RecordStep(history, EditKind::Other, i, std::to_string(i));
    }
    EXPECT_EQ(history.UndoCount(), EditHistory::kMaxUndo);
    const EditStep* oldest = nullptr;
    while (history.CanUndo()) {
        // Only the pointer from the last round is read, and nothing touches the history after it.
        oldest = &history.TakeUndo();
    }
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->changes[0].bytes, "10");
}

TEST(EditHistory, ClearEmptiesBothLists) {
    EditHistory history;
    RecordStep(history, EditKind::Other, 0, "a");
    RecordStep(history, EditKind::Other, 1, "b");
    // Moves "b" to the redo list, so that both lists hold a step when Clear runs.
    history.TakeUndo();
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

}  // namespace
}  // namespace quotary
