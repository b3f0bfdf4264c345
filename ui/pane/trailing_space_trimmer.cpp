/*
 * Keeps spaces off the ends of lines in two ways: TrimLines deletes those already in the text, and
 * TakeTypedSpaces moves the caret where typed spaces would have gone in. Deleting goes line by
 * line through TrimLine, which notes the selection ends standing in the doomed spaces, deletes,
 * and puts those ends back at the same column as virtual space, so that the caret does not jump to
 * the left.
 */
#include "ui/pane/trailing_space_trimmer.h"

#include <algorithm>

#include "ui/pane/caret_column_limit.h"
#include "ui/pane/component_access.h"

namespace quotary {

using B = QsciScintillaBase;

TrailingSpaceTrimmer::TrailingSpaceTrimmer(QsciScintilla& component,
                                           const CaretColumnLimit& column_limit)
    : PaneBehaviour(component), column_limit_(column_limit) {}

void TrailingSpaceTrimmer::TrimLines(const LineRanges& lines) {
    const long last_line = component_.SendScintilla(B::SCI_GETLINECOUNT) - 1;
    // From the bottom up, so that trimming one line moves no line still to do.
    for (auto range = lines.rbegin(); range != lines.rend(); ++range) {
        // A range may reach past the end of the document, so it is cut off at the last line; the
        // ranges must be sorted for the bottom-up order to hold.
        for (long line = std::min(range->second, last_line); line >= range->first; --line) {
            TrimLine(line);
        }
    }
}

bool TrailingSpaceTrimmer::TakeTypedSpaces(const QString& typed) {
    const CaretState caret = Caret(component_);
    const bool single_caret = component_.SendScintilla(B::SCI_GETSELECTIONS) == 1 &&
                              component_.SendScintilla(B::SCI_GETSELECTIONEMPTY) != 0;
    const long line = LineOfPosition(component_, caret.caret);
    // A caret already in virtual space still has the line's end as its position, so one space
    // typed after another passes this test. With text selected, several carets, text after the
    // caret or anything but spaces typed, false is returned and nothing has changed.
    if (!single_caret || caret.caret != LineEndPosition(component_, line) ||
        typed.count(QLatin1Char(' ')) != typed.size()) {
        return false;
    }
    // The next character typed pads up to the caret.
    const long column = CaretColumn(component_);
    MoveCaretToColumn(component_, line, column_limit_.ColumnReached(column, typed.size()));
    return true;
}

void TrailingSpaceTrimmer::TrimLine(long line) {
    const long start = LineStartPosition(component_, line);
    const long end = LineEndPosition(component_, line);
    long keep = end;
    // Only spaces count, so a tab stops the search. A line of nothing but spaces shrinks to empty,
    // and the test against start keeps the search from running into the line before.
    while (keep > start &&
           static_cast<char>(component_.SendScintilla(B::SCI_GETCHARAT, keep - 1)) == ' ') {
        --keep;
    }
    if (keep == end) {
        return;
    }
    // Taken before the deletion, which pulls every position between keep and end back to keep and
    // so loses how far into the spaces it stood.
    const SelectionEnds ends = SelectionEndsIn(keep, end);
    component_.SendScintilla(B::SCI_DELETERANGE, static_cast<unsigned long>(keep), end - keep);
    PutBack(ends, keep, end);
}

TrailingSpaceTrimmer::SelectionEnds TrailingSpaceTrimmer::SelectionEndsIn(long keep,
                                                                          long end) const {
    SelectionEnds ends;
    const long selections = component_.SendScintilla(B::SCI_GETSELECTIONS);
    for (long i = 0; i < selections; ++i) {
        const long caret = component_.SendScintilla(B::SCI_GETSELECTIONNCARET, i);
        const long anchor = component_.SendScintilla(B::SCI_GETSELECTIONNANCHOR, i);
        // Both bounds count, so a caret at the very end of the line is noted too. For "ab" and
        // three spaces at the start of the document, keep is 2 and end is 5: a caret at 4 gets
        // virtual space 2, and one at 5 with virtual space 3 gets 6.
        if (caret >= keep && caret <= end) {
            ends.moved.push_back(
                {i, true,
                 component_.SendScintilla(B::SCI_GETSELECTIONNCARETVIRTUALSPACE, i) + caret -
                     keep});
        }
        if (anchor >= keep && anchor <= end) {
            ends.moved.push_back(
                {i, false,
                 component_.SendScintilla(B::SCI_GETSELECTIONNANCHORVIRTUALSPACE, i) + anchor -
                     keep});
        }
    }
    ends.rectangular = component_.SendScintilla(B::SCI_SELECTIONISRECTANGLE) != 0;
    ends.rect_caret = component_.SendScintilla(B::SCI_GETRECTANGULARSELECTIONCARET);
    ends.rect_caret_vs = component_.SendScintilla(B::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE);
    ends.rect_anchor = component_.SendScintilla(B::SCI_GETRECTANGULARSELECTIONANCHOR);
    ends.rect_anchor_vs =
        component_.SendScintilla(B::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE);
    return ends;
}

void TrailingSpaceTrimmer::PutBack(const SelectionEnds& ends, long keep, long end) {
    if (ends.rectangular) {
        const auto shifted = [keep, end](long position, long virtual_space, bool want_vs) {
            if (position < keep || position > end) {
                return want_vs ? virtual_space : position;
            }
            return want_vs ? virtual_space + position - keep : keep;
        };
        component_.SendScintilla(B::SCI_SETRECTANGULARSELECTIONANCHOR,
                                 shifted(ends.rect_anchor, ends.rect_anchor_vs, false));
        component_.SendScintilla(B::SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE,
                                 shifted(ends.rect_anchor, ends.rect_anchor_vs, true));
        component_.SendScintilla(B::SCI_SETRECTANGULARSELECTIONCARET,
                                 shifted(ends.rect_caret, ends.rect_caret_vs, false));
        component_.SendScintilla(B::SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE,
                                 shifted(ends.rect_caret, ends.rect_caret_vs, true));
        // The component derives a rectangle's selection on each line from its two corners, so the
        // ends noted line by line are not needed here.
        return;
    }
    for (const SelectionEnds::Moved& m : ends.moved) {
        if (m.caret) {
            // The position comes first, as setting it clears the virtual space. An empty selection
            // has both its caret and its anchor in the list, with equal values, and so stays
            // empty.
            component_.SendScintilla(B::SCI_SETSELECTIONNCARET, m.index, keep);
            component_.SendScintilla(B::SCI_SETSELECTIONNCARETVIRTUALSPACE, m.index,
                                     m.virtual_space);
        } else {
            component_.SendScintilla(B::SCI_SETSELECTIONNANCHOR, m.index, keep);
            component_.SendScintilla(B::SCI_SETSELECTIONNANCHORVIRTUALSPACE, m.index,
                                     m.virtual_space);
        }
    }
}

}  // namespace quotary
