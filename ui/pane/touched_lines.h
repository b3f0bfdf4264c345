#pragma once
// The lines that one editing command has changed, kept up to date while the
// command inserts and removes lines, so that trailing spaces are trimmed on
// exactly those lines and never on the thousands of lines around them.

#include <utility>
#include <vector>

namespace quotary {

// Sorted ranges of lines [first, last] without overlaps.
using LineRanges = std::vector<std::pair<long, long>>;

class TouchedLines {
public:
    // Text went into `line`, adding `lines_added` lines after it.
    void NoteInsert(long line, long lines_added);
    // Text went out of `line`, taking the `lines_removed` lines after it along.
    void NoteDelete(long line, long lines_removed);

    LineRanges Ranges() const;
    bool Empty() const { return ranges_.empty(); }
    void Clear() { ranges_.clear(); }

private:
    LineRanges ranges_;
};

}  // namespace quotary
