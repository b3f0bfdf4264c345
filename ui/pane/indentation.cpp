/*
 * Makes the editor's own indentation by sending edit messages straight to the Scintilla component.
 * The methods keep no state between calls: they read caret, selection and lines afresh, work out a
 * target, and change the document. Positions count bytes of the document while columns count cells
 * on screen, so the two differ where a line holds tabs. Line breaks and Backspace both look
 * upwards for a line that holds text. No method opens an undo group, although one call may send
 * several edits, so grouping them is up to the caller.
 */
#include "ui/pane/indentation.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "ui/pane/component_access.h"

namespace quotary {

namespace {

using B = QsciScintillaBase;

// Counts columns and characters alike, since the block indent is written as spaces.
constexpr long kBlockIndent = 2;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

Indentation::Indentation(QsciScintilla& component) : PaneBehaviour(component) {}

// Example: with the caret at column 7 of "    foobar", the indentation is min(4, 7) = 4, so "\n
// " goes in and the rest starts under the text above. With the caret at column 2, inside the
// blanks, it is min(4, 2) = 2: the two blanks right of the caret move down too, and the text lands
// on column 4 again.
void Indentation::BreakLine(bool caret_follows) {
    if (component_.SendScintilla(B::SCI_GETSELECTIONEMPTY) == 0) {
        component_.SendScintilla(B::SCI_CLEAR);
    }
    // Read after the selection is cleared, because clearing moves the caret.
    const CaretState caret = Caret(component_);
    const long line = LineOfPosition(component_, caret.caret);
    const bool rest_empty = caret.caret == LineEndPosition(component_, line);
    // The new line starts at the indentation of the broken one, written as
    // spaces; on an empty rest the indentation is only where the caret goes.
    const long indentation =
        caret_follows ? std::min(AutoIndentation(line), CaretColumn(component_)) : 0;
    std::string inserted = "\n";
    // With nothing right of the caret, no spaces are written, so the new line does not begin life
    // with trailing blanks.
    if (!rest_empty) {
        inserted.append(static_cast<std::size_t>(indentation), ' ');
    }
    component_.SendScintilla(B::SCI_INSERTTEXT, static_cast<uintptr_t>(caret.caret),
                             inserted.c_str());
    // Text inserted at the caret shifts nothing before it, so the saved state still names the old
    // place, virtual space included.
    if (!caret_follows) {
        SetCaret(component_, caret);
        return;
    }
    const long next_start = LineStartPosition(component_, line + 1);
    CaretState after;
    // Either real spaces carry the caret to the indentation or virtual space does, never both: for
    // 4 columns, position +4 and virtual 0, or position +0 and virtual 4.
    after.caret = after.anchor = next_start + (rest_empty ? 0 : indentation);
    after.caret_virtual = after.anchor_virtual = rest_empty ? indentation : 0;
    SetCaret(component_, after);
    component_.SendScintilla(B::SCI_SCROLLCARET);
}

long Indentation::AutoIndentation(long line) const {
    // A blank line, such as one that auto-indent left empty, passes on the
    // indentation of the nearest line above that holds text.
    for (; line >= 0; --line) {
        // The first non-blank position equals the line end just when the line is empty or all
        // blanks.
        if (component_.SendScintilla(B::SCI_GETLINEINDENTPOSITION, line) !=
            LineEndPosition(component_, line)) {
            return component_.SendScintilla(B::SCI_GETLINEINDENTATION, line);
        }
    }
    return 0;
}

// Example: with the caret at column 4 and lines above indented 4 and then 2, the line at 4 is
// passed over as not smaller, and the caret goes back to column 2.
void Indentation::Backspace() {
    const CaretState caret = Caret(component_);
    if (component_.SendScintilla(B::SCI_GETSELECTIONEMPTY) == 0 || caret.caret_virtual > 0) {
        component_.SendScintilla(B::SCI_DELETEBACK);
        return;
    }
    const long line = LineOfPosition(component_, caret.caret);
    const long start = LineStartPosition(component_, line);
    const std::string_view before = DocumentRange(component_, start, caret.caret - start);
    // At the start of a line there is nothing to unindent, so the component's own deletion runs,
    // as it does after text.
    if (before.empty() || !std::all_of(before.begin(), before.end(), IsBlank)) {
        component_.SendScintilla(B::SCI_DELETEBACK);
        return;
    }
    const long column = CaretColumn(component_);
    // Stays 0 when no line above is indented less, which removes all blanks before the caret.
    long target = 0;
    for (long above = line - 1; above >= 0; --above) {
        if (component_.SendScintilla(B::SCI_GETLINEINDENTPOSITION, above) ==
            LineEndPosition(component_, above)) {
            continue;  // blank lines set no indentation
        }
        const long indentation = component_.SendScintilla(B::SCI_GETLINEINDENTATION, above);
        if (indentation < column) {
            target = indentation;
            break;
        }
    }
    const long from =
        component_.SendScintilla(B::SCI_FINDCOLUMN, static_cast<unsigned long>(line), target);
    component_.SendScintilla(B::SCI_DELETERANGE, static_cast<unsigned long>(from),
                             caret.caret - from);
}

void Indentation::IndentBlock(bool indent) {
    const long start = component_.SendScintilla(B::SCI_GETSELECTIONSTART);
    const long end = component_.SendScintilla(B::SCI_GETSELECTIONEND);
    const long first_line = LineOfPosition(component_, start);
    long last_line = LineOfPosition(component_, end);
    if (last_line > first_line && end == LineStartPosition(component_, last_line)) {
        --last_line;  // a selection ending in column 1 leaves that line alone
    }
    // Neither branch adds or removes a line break, so the line numbers hold throughout; positions
    // do shift and are looked up for each line.
    for (long line = last_line; line >= first_line; --line) {
        const long line_start = LineStartPosition(component_, line);
        if (indent) {
            component_.SendScintilla(B::SCI_INSERTTEXT, static_cast<uintptr_t>(line_start),
                                     std::string(kBlockIndent, ' ').c_str());
            continue;
        }
        // Capped at the line end, so unindenting a short line cannot swallow its line break.
        const std::string_view text =
            DocumentRange(component_, line_start,
                          std::min(kBlockIndent, LineEndPosition(component_, line) - line_start));
        long blanks = 0;
        // Removes up to two spaces or one leading tab: "   x" loses two characters, " x" one,
        // "\tx" its tab, and "x" none.
        while (blanks < static_cast<long>(text.size()) && text[blanks] == ' ') {
            ++blanks;
        }
        if (blanks == 0 && !text.empty() && text[0] == '\t') {
            blanks = 1;
        }
        if (blanks > 0) {
            component_.SendScintilla(B::SCI_DELETERANGE, static_cast<unsigned long>(line_start),
                                     blanks);
        }
    }
}

}  // namespace quotary
