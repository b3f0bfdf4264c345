#include "ui/pane/edit_history.h"

#include <gtest/gtest.h>

namespace quotary {
namespace {

TextChange Insert(std::size_t position, std::string bytes) {
    return {TextChange::Kind::Insert, position, std::move(bytes)};
}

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
    RecordStep(history, EditKind::Typing, 5, "c");
    EXPECT_EQ(history.UndoCount(), 2u);
    RecordStep(history, EditKind::DeleteBackward, 5, "c");
    EXPECT_EQ(history.UndoCount(), 3u);
}

TEST(EditHistory, OtherStepsNeverGroup) {
    EditHistory history;
    RecordStep(history, EditKind::Other, 0, "\n");
    RecordStep(history, EditKind::Other, 1, "\n");
    EXPECT_EQ(history.UndoCount(), 2u);
}

TEST(EditHistory, StepWithoutChangeIsDropped) {
    EditHistory history;
    history.BeginStep(EditKind::Other, {});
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
    EXPECT_EQ(history.UndoCount(), 2u);
}

TEST(EditHistory, DropsTheOldestStepBeyondTheLimit) {
    EditHistory history;
    for (std::size_t i = 0; i < EditHistory::kMaxUndo + 10; ++i) {
        RecordStep(history, EditKind::Other, i, std::to_string(i));
    }
    EXPECT_EQ(history.UndoCount(), EditHistory::kMaxUndo);
    const EditStep* oldest = nullptr;
    while (history.CanUndo()) {
        oldest = &history.TakeUndo();
    }
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->changes[0].bytes, "10");
}

TEST(EditHistory, ClearEmptiesBothLists) {
    EditHistory history;
    RecordStep(history, EditKind::Other, 0, "a");
    RecordStep(history, EditKind::Other, 1, "b");
    history.TakeUndo();
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

}  // namespace
}  // namespace quotary
