#pragma once
// The user's edits store no trailing spaces: the lines that an edit changed
// lose theirs before its undo step closes, so that undo brings them back with
// the edit. Spaces typed at the end of a line are not stored at all; the
// caret moves on in virtual space instead. Only code 32 goes; tabs stay.

#include <QString>
#include <vector>

#include "ui/pane/pane_behaviour.h"
#include "ui/pane/touched_lines.h"

namespace quotary {

class CaretColumnLimit;

class TrailingSpaceTrimmer : public PaneBehaviour {
    Q_OBJECT

public:
    TrailingSpaceTrimmer(QsciScintilla& component, const CaretColumnLimit& column_limit);

    // Trims these lines, the last ones first.
    void TrimLines(const LineRanges& lines);
    // Typed text that is only spaces, at the end of a line with one empty
    // selection, moves the caret instead of going in. Returns whether it did.
    bool TakeTypedSpaces(const QString& typed);

private:
    // The selection's ends that stand behind a cut of trailing spaces, to
    // stay in the same column, in virtual space, once the spaces are gone.
    struct SelectionEnds {
        struct Moved {
            long index;
            bool caret;
            long virtual_space;
        };
        std::vector<Moved> moved;
        bool rectangular = false;
        long rect_caret = 0;
        long rect_caret_vs = 0;
        long rect_anchor = 0;
        long rect_anchor_vs = 0;
    };

    void TrimLine(long line);
    SelectionEnds SelectionEndsIn(long keep, long end) const;
    void PutBack(const SelectionEnds& ends, long keep, long end);

    const CaretColumnLimit& column_limit_;
};

}  // namespace quotary
