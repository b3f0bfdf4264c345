#pragma once
// The caret reaches column 1024 at most past the end of a line (horizontal
// scrolling goes as far, see pane_appearance.h); lines that are longer stay
// reachable to their end.

#include "ui/pane/pane_behaviour.h"

namespace quotary {

class CaretColumnLimit : public PaneBehaviour {
    Q_OBJECT

public:
    explicit CaretColumnLimit(QsciScintilla& component);

    // After a move one character to the right: takes back a step that went
    // past the limit in virtual space.
    void AfterMoveRight(bool extend);
    // The column that moving on `columns` from `from` reaches: at most the
    // limit, or `from` when that is already past it.
    long ColumnReached(long from, long columns) const;
};

}  // namespace quotary
