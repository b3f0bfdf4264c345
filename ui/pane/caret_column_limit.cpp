/*
 * Holds the caret at the limit in virtual space, either by undoing a step already made or by
 * working out the reachable column beforehand.
 */
#include "ui/pane/caret_column_limit.h"

#include <algorithm>

#include "ui/pane/component_access.h"
#include "ui/pane/pane_appearance.h"

namespace quotary {

using B = QsciScintillaBase;

CaretColumnLimit::CaretColumnLimit(QsciScintilla& component) : PaneBehaviour(component) {}

void CaretColumnLimit::AfterMoveRight(bool extend) {
    if (Caret(component_).caret_virtual > 0 && CaretColumn(component_) > kLastCaretColumn) {
        component_.SendScintilla(extend ? B::SCI_CHARLEFTEXTEND : B::SCI_CHARLEFT);
    }
}

long CaretColumnLimit::ColumnReached(long from, long columns) const {
    // With the limit at 1024, 1000 plus 50 gives 1024, and 1100 plus 50 stays at 1100.
    return std::min(from + columns, std::max(from, kLastCaretColumn));
}

}  // namespace quotary
