#include "ui/pane/touched_lines.h"

#include <gtest/gtest.h>

namespace quotary {
namespace {

using Ranges = std::vector<std::pair<long, long>>;

TEST(TouchedLines, InsertCoversTheNewLinesAndMovesLaterOnes) {
    TouchedLines lines;
    lines.NoteInsert(5, 0);
    lines.NoteInsert(2, 3);  // lines 2..5 now; old line 5 is line 8
    EXPECT_EQ(lines.Ranges(), (Ranges{{2, 5}, {8, 8}}));
}

TEST(TouchedLines, DeleteMergesRemovedLinesIntoTheirFirst) {
    TouchedLines lines;
    lines.NoteInsert(4, 0);
    lines.NoteInsert(9, 0);
    lines.NoteDelete(3, 2);  // lines 4 and 5 join line 3; line 9 becomes 7
    EXPECT_EQ(lines.Ranges(), (Ranges{{3, 3}, {7, 7}}));
}

TEST(TouchedLines, RangesAreSortedAndMerged) {
    TouchedLines lines;
    lines.NoteInsert(7, 0);
    lines.NoteInsert(1, 1);  // 1..2, old 7 now 8
    lines.NoteInsert(3, 0);
    EXPECT_EQ(lines.Ranges(), (Ranges{{1, 3}, {8, 8}}));
}

}  // namespace
}  // namespace quotary
