// The commands of the key map, and those that the component lacks or means
// differently from the pane.

#include <algorithm>

#include "ui/pane/editor_pane.h"
#include "ui/pane/editor_pane_scopes.h"
#include "ui/pane/pane_appearance.h"

namespace quotary {

namespace {

// Turns a key map command into messages to the Scintilla component or into the pane's own steps.
// ExecuteCommand looks first for a plain movement, then for a bookmark command, and leaves the
// rest to its switch. Extending moves outside normal mode read the old ends through
// LogicalSelection and set the new ones through PlaceSelection, and these two share
// selection_mode_ and line_selection_. The editing methods open a UserEdit ahead of their first
// change to the text, so a new one should do the same. Bookmarks are component markers, with the
// caret column kept beside them in bookmark_columns_.
struct Movement {
    int plain;
    int extend;
};

// Movements the component has, by the key map's command that runs them.
std::optional<std::pair<Movement, bool>> ComponentMovement(EditorCommand command) {
    using enum EditorCommand;
    using B = QsciScintillaBase;
    // A command and its selecting twin return the same two messages and differ only in the flag,
    // which becomes Move's `extend`. Both messages are needed even when selecting: ecSelLeft sends
    // SCI_CHARLEFTEXTEND in normal mode, but SCI_CHARLEFT in column and line mode, where Move
    // rebuilds the selection itself.
    const auto plain = [](int p, int e) { return std::make_pair(Movement{p, e}, false); };
    const auto extend = [](int p, int e) { return std::make_pair(Movement{p, e}, true); };
    switch (command) {
        case ecUp:
            return plain(B::SCI_LINEUP, B::SCI_LINEUPEXTEND);
        case ecSelUp:
            return extend(B::SCI_LINEUP, B::SCI_LINEUPEXTEND);
        case ecDown:
            return plain(B::SCI_LINEDOWN, B::SCI_LINEDOWNEXTEND);
        case ecSelDown:
            return extend(B::SCI_LINEDOWN, B::SCI_LINEDOWNEXTEND);
        case ecLeft:
            return plain(B::SCI_CHARLEFT, B::SCI_CHARLEFTEXTEND);
        case ecSelLeft:
            return extend(B::SCI_CHARLEFT, B::SCI_CHARLEFTEXTEND);
        case ecWordLeft:
            return plain(B::SCI_WORDLEFT, B::SCI_WORDLEFTEXTEND);
        case ecSelWordLeft:
            return extend(B::SCI_WORDLEFT, B::SCI_WORDLEFTEXTEND);
        case ecRight:
            return plain(B::SCI_CHARRIGHT, B::SCI_CHARRIGHTEXTEND);
        case ecSelRight:
            return extend(B::SCI_CHARRIGHT, B::SCI_CHARRIGHTEXTEND);
        case ecWordRight:
            return plain(B::SCI_WORDRIGHT, B::SCI_WORDRIGHTEXTEND);
        case ecSelWordRight:
            return extend(B::SCI_WORDRIGHT, B::SCI_WORDRIGHTEXTEND);
        case ecPageDown:
            return plain(B::SCI_PAGEDOWN, B::SCI_PAGEDOWNEXTEND);
        case ecSelPageDown:
            return extend(B::SCI_PAGEDOWN, B::SCI_PAGEDOWNEXTEND);
        case ecPageUp:
            return plain(B::SCI_PAGEUP, B::SCI_PAGEUPEXTEND);
        case ecSelPageUp:
            return extend(B::SCI_PAGEUP, B::SCI_PAGEUPEXTEND);
        case ecLineStart:
            // SCI_HOME goes to the very start of the line, not to its first character that is no
            // blank.
            return plain(B::SCI_HOME, B::SCI_HOMEEXTEND);
        case ecSelLineStart:
            return extend(B::SCI_HOME, B::SCI_HOMEEXTEND);
        case ecEditorTop:
            return plain(B::SCI_DOCUMENTSTART, B::SCI_DOCUMENTSTARTEXTEND);
        case ecSelEditorTop:
            return extend(B::SCI_DOCUMENTSTART, B::SCI_DOCUMENTSTARTEXTEND);
        case ecLineEnd:
            return plain(B::SCI_LINEEND, B::SCI_LINEENDEXTEND);
        case ecSelLineEnd:
            return extend(B::SCI_LINEEND, B::SCI_LINEENDEXTEND);
        case ecEditorBottom:
            return plain(B::SCI_DOCUMENTEND, B::SCI_DOCUMENTENDEXTEND);
        case ecSelEditorBottom:
            return extend(B::SCI_DOCUMENTEND, B::SCI_DOCUMENTENDEXTEND);
        // No value here means only that the command is no simple movement; ExecuteCommand then
        // goes on to the bookmark commands and its switch.
        default:
            return std::nullopt;
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

// The lookups return a movement or a number from 0 up when the command belongs to them, and each
// then ends the call, so the switch sees only what they leave over. A command that nothing here
// knows does nothing.
void EditorPane::ExecuteCommand(EditorCommand command) {
    using enum EditorCommand;
    if (const auto movement = ComponentMovement(command)) {
        history_.Seal();
        Move(movement->first.plain, movement->first.extend, movement->second);
        return;
    }
    if (const int n = GotoMarkerNumber(command); n >= 0) {
        history_.Seal();
        GotoBookmark(n);
        return;
    }
    // Setting a bookmark moves neither caret nor text, so unlike going to one it does not seal the
    // history.
    if (const int n = SetMarkerNumber(command); n >= 0) {
        ToggleBookmark(n);
        return;
    }
    switch (command) {
        case ecScrollUp:
        case ecScrollDown:
            history_.Seal();
            SendScintilla(command == ecScrollUp ? SCI_LINESCROLLUP : SCI_LINESCROLLDOWN);
            return;
        case ecPageTop:
        case ecSelPageTop:
        case ecPageBottom:
        case ecSelPageBottom:
            history_.Seal();
            // Four commands share one method: ecSelPageBottom, for instance, gives top = false and
            // extend = true.
            MoveToPageEdge(command == ecPageTop || command == ecSelPageTop,
                           command == ecSelPageTop || command == ecSelPageBottom);
            return;
        case ecToggleMode:
            ToggleOverwrite();
            return;
        case ecCopy:
            CopySelection();
            return;
        case ecCut:
            CutSelection();
            return;
        case ecPaste:
            PasteClipboard();
            return;
        // The braces keep `edit` local to this case: it lives until the return, after the
        // component has made the change, and C++ allows no jump to a later case past its
        // initialisation.
        case ecDeleteChar: {
            UserEdit edit(*this, EditKind::DeleteForward);
            SendScintilla(SCI_CLEAR);
            return;
        }
        case ecDeleteLastChar:
            DeleteLastChar();
            return;
        case ecDeleteLastWord: {
            UserEdit edit(*this, EditKind::Other);
            SendScintilla(SCI_DELWORDLEFT);
            return;
        }
        case ecDeleteWord: {
            UserEdit edit(*this, EditKind::Other);
            SendScintilla(SCI_DELWORDRIGHT);
            return;
        }
        case ecDeleteLine:
            DeleteLine();
            return;
        case ecDeleteEOL: {
            UserEdit edit(*this, EditKind::Other);
            SendScintilla(SCI_DELLINERIGHT);
            return;
        }
        case ecUndo:
            UndoEdit();
            return;
        case ecRedo:
            RedoEdit();
            return;
        case ecLineBreak:
            BreakLine(true);
            return;
        case ecInsertLine:
            BreakLine(false);
            return;
        // Tab and Shift+Tab commands move the focus and put no tab character into the text.
        case ecTab:
            focusNextPrevChild(true);
            return;
        case ecShiftTab:
            focusNextPrevChild(false);
            return;
        case ecSelectAll:
            SelectAllText();
            return;
        case ecBlockIndent:
            IndentBlock(true);
            return;
        case ecBlockUnindent:
            IndentBlock(false);
            return;
        case ecNormalSelect:
            SetSelectionMode(SelectionMode::Normal);
            return;
        case ecColumnSelect:
            SetSelectionMode(SelectionMode::Column);
            return;
        case ecLineSelect:
            SetSelectionMode(SelectionMode::Line);
            return;
        case ecMatchBracket:
            MatchBracket();
            return;
        case ecContextHelp:
            return;  // no help is attached
        default:
            return;
    }
}

// ---------------------------------------------------------------------------
// Caret movement

void EditorPane::Move(int plain_message, int extend_message, bool extend) {
    if (!extend) {
        SendScintilla(plain_message);
    } else if (selection_mode_ == SelectionMode::Normal) {
        SendScintilla(extend_message);
    } else {
        // Column and line mode rebuild the selection by hand. The old ends are read first, the
        // selection is collapsed onto its caret, and the plain move is made from there; with a
        // selection still in place, SCI_CHARLEFT or SCI_CHARRIGHT would only jump to its edge.
        // With anchor 3 and caret 10 on a long enough line, a step right moves the caret to 11 and
        // the selection is placed again from 3 to 11.
        const CaretState from = LogicalSelection();
        SetCaret({from.caret, from.caret_virtual, from.caret, from.caret_virtual});
        SendScintilla(plain_message);
        const CaretState to = Caret();
        PlaceSelection({from.anchor, from.anchor_virtual, to.caret, to.caret_virtual});
    }
    if (plain_message == SCI_CHARRIGHT && Caret().caret_virtual > 0 &&
        CaretColumn() > kLastCaretColumn) {
        // Past the end of a line the caret stops at column 1024; longer
        // lines stay reachable to their end.
        SendScintilla(extend ? SCI_CHARLEFTEXTEND : SCI_CHARLEFT);
    }
}

void EditorPane::MoveToPageEdge(bool top, bool extend) {
    const long first_visible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    // At least one line is counted, so that a pane too low to show a whole line does not give a
    // line above the first visible one.
    const long visible_line =
        top ? first_visible : first_visible + std::max(1L, SendScintilla(SCI_LINESONSCREEN)) - 1;
    const long last_line = SendScintilla(SCI_GETLINECOUNT) - 1;
    // Visible lines and document lines are counted separately, so the number is converted before
    // use. The minimum keeps the target inside a text that ends above the bottom of the window.
    const long line = std::min(
        last_line, SendScintilla(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible_line)));
    // Must be read before the caret moves, since the anchor of the old selection is needed
    // afterwards.
    const CaretState from = extend ? LogicalSelection() : Caret();
    const long column = CaretColumn();
    MoveCaretToColumn(line, column);
    if (extend) {
        const CaretState to = Caret();
        PlaceSelection({from.anchor, from.anchor_virtual, to.caret, to.caret_virtual});
    }
}

// Gives the ends as the user placed them, in the form PlaceSelection takes back. Which source
// holds them depends on the mode: the kept copy for lines, the rectangle's own ends with their
// virtual space for columns, the ordinary caret for the rest.
CaretState EditorPane::LogicalSelection() const {
    // Both conditions are needed: line_selection_ stays set after a line selection has ended, so
    // it counts only while the component is still in line mode.
    if (selection_mode_ == SelectionMode::Line &&
        SendScintilla(SCI_GETSELECTIONMODE) == SC_SEL_LINES) {
        // The component widens a line selection to whole lines; the ends that
        // the user moved are kept here.
        return line_selection_;
    }
    if (SendScintilla(SCI_SELECTIONISRECTANGLE) != 0) {
        return {SendScintilla(SCI_GETRECTANGULARSELECTIONANCHOR),
                SendScintilla(SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE),
                SendScintilla(SCI_GETRECTANGULARSELECTIONCARET),
                SendScintilla(SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE)};
    }
    return Caret();
}

// Sets both ends in the way the current mode requires and scrolls the caret into view. In line
// mode it also records the ends in line_selection_, which the next LogicalSelection reads; a line
// selection made without this step would extend from old ends.
void EditorPane::PlaceSelection(const CaretState& selection) {
    switch (selection_mode_) {
        case SelectionMode::Normal:
            SetCaret(selection);
            break;
        case SelectionMode::Column:
            SendScintilla(SCI_SETRECTANGULARSELECTIONANCHOR, selection.anchor);
            SendScintilla(SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, selection.anchor_virtual);
            SendScintilla(SCI_SETRECTANGULARSELECTIONCARET, selection.caret);
            SendScintilla(SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, selection.caret_virtual);
            break;
        case SelectionMode::Line:
            SetCaret(selection);
            // Twice: the first call also makes every caret move extend the
            // selection, the second takes that back and keeps the mode.
            SendScintilla(SCI_SETSELECTIONMODE, SC_SEL_LINES);
            SendScintilla(SCI_SETSELECTIONMODE, SC_SEL_LINES);
            line_selection_ = selection;
            break;
    }
    SendScintilla(SCI_SCROLLCARET);
}

void EditorPane::SetSelectionMode(SelectionMode mode) {
    // Read before selection_mode_ changes, because LogicalSelection picks its source by the old
    // mode.
    const CaretState selection = LogicalSelection();
    const bool had_selection = SendScintilla(SCI_GETSELECTIONEMPTY) == 0;
    selection_mode_ = mode;
    // Without a selection only the mode is stored, and it takes effect with the next extending
    // move.
    if (had_selection) {
        PlaceSelection(selection);
    }
}

// ---------------------------------------------------------------------------
// Editing

void EditorPane::DeleteLastChar() {
    UserEdit edit(*this, EditKind::DeleteBackward);
    const CaretState caret = Caret();
    // The component handles these cases itself: it deletes the selection, or takes the caret one
    // step back through the virtual space after the line's end.
    if (SendScintilla(SCI_GETSELECTIONEMPTY) == 0 || caret.caret_virtual > 0) {
        SendScintilla(SCI_DELETEBACK);
        return;
    }
    const long line = LineOfPosition(caret.caret);
    const long start = LineStartPosition(line);
    const std::string_view before = DocumentRange(start, caret.caret - start);
    // At the start of a line this joins it to the line above; after any other character it deletes
    // just that one.
    if (before.empty() || !std::all_of(before.begin(), before.end(), IsBlank)) {
        SendScintilla(SCI_DELETEBACK);
        return;
    }
    // In the leading blanks, go back to the indentation of the nearest line
    // above that is indented less (smart tab delete).
    const long column = CaretColumn();
    // Stays 0 when no line above is indented less, so all blanks before the caret go. With the
    // caret at column 6 and lines above indented by 8 and, further up, by 4, the first is passed
    // over and the target is 4: two spaces are deleted.
    long target = 0;
    for (long above = line - 1; above >= 0; --above) {
        // The indentation ends at the line's end exactly when the line holds nothing but blanks.
        if (SendScintilla(SCI_GETLINEINDENTPOSITION, above) == LineEndPosition(above)) {
            continue;  // blank lines set no indentation
        }
        const long indentation = SendScintilla(SCI_GETLINEINDENTATION, above);
        if (indentation < column) {
            target = indentation;
            break;
        }
    }
    const long from = SendScintilla(SCI_FINDCOLUMN, static_cast<unsigned long>(line), target);
    SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(from), caret.caret - from);
}

void EditorPane::DeleteLine() {
    UserEdit edit(*this, EditKind::Other);
    const long line = LineOfPosition(Caret().caret);
    const long last_line = SendScintilla(SCI_GETLINECOUNT) - 1;
    long from = LineStartPosition(line);
    long to = line < last_line ? LineStartPosition(line + 1) : DocumentLength();
    if (line == last_line && line > 0) {
        from = LineEndPosition(line - 1);  // the last line takes its break along
    }
    if (to > from) {
        SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(from), to - from);
    }
    // After the last line has gone, its number is one too high, so the caret goes to the start of
    // the new last line.
    const long new_line = std::min(line, SendScintilla(SCI_GETLINECOUNT) - 1);
    SendScintilla(SCI_GOTOPOS, LineStartPosition(new_line));
}

// Breaks the line at the caret. With caret_follows the caret goes to the new line at its
// indentation; without it the caret stays and the new line gets no indentation.
void EditorPane::BreakLine(bool caret_follows) {
    UserEdit edit(*this, EditKind::Other);
    // The test is needed because SCI_CLEAR without a selection deletes the character after the
    // caret.
    if (SendScintilla(SCI_GETSELECTIONEMPTY) == 0) {
        SendScintilla(SCI_CLEAR);
    }
    // Read after the clearing, which can move the caret.
    const CaretState caret = Caret();
    const long line = LineOfPosition(caret.caret);
    const bool rest_empty = caret.caret == LineEndPosition(line);
    // The new line starts at the indentation of the broken one, written as
    // spaces; on an empty rest the indentation is only where the caret goes.
    const long indentation = caret_follows ? std::min(AutoIndentation(line), CaretColumn()) : 0;
    std::string inserted = "\n";
    if (!rest_empty) {
        inserted.append(static_cast<std::size_t>(indentation), ' ');
    }
    SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(caret.caret), inserted.c_str());
    if (!caret_follows) {
        SetCaret(caret);
        return;
    }
    const long next_start = LineStartPosition(line + 1);
    CaretState after;
    // For "    foobar" broken after "foo", four spaces are inserted and the caret stands behind
    // them. Broken at the end, only the break is inserted and the caret stands four columns into
    // virtual space, so the empty line holds no blanks until something is typed.
    after.caret = after.anchor = next_start + (rest_empty ? 0 : indentation);
    after.caret_virtual = after.anchor_virtual = rest_empty ? indentation : 0;
    SetCaret(after);
    SendScintilla(SCI_SCROLLCARET);
}

long EditorPane::AutoIndentation(long line) const {
    // A blank line, such as one that auto-indent left empty, passes on the
    // indentation of the nearest line above that holds text.
    for (; line >= 0; --line) {
        if (SendScintilla(SCI_GETLINEINDENTPOSITION, line) != LineEndPosition(line)) {
            return SendScintilla(SCI_GETLINEINDENTATION, line);
        }
    }
    return 0;
}

// Works on whole lines, also when the selection covers only part of them or is empty. Neither
// direction adds or removes a line break, so the line numbers taken at the start hold for the
// whole loop.
void EditorPane::IndentBlock(bool indent) {
    UserEdit edit(*this, EditKind::Other);
    constexpr long kBlockIndent = 2;
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    const long first_line = LineOfPosition(start);
    long last_line = LineOfPosition(end);
    if (last_line > first_line && end == LineStartPosition(last_line)) {
        --last_line;  // a selection ending in column 1 leaves that line alone
    }
    for (long line = last_line; line >= first_line; --line) {
        const long line_start = LineStartPosition(line);
        if (indent) {
            SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(line_start),
                          std::string(kBlockIndent, ' ').c_str());
            continue;
        }
        // Looks at no more than the first two characters and never beyond the line's end, so a
        // short line cannot lose its break.
        const std::string_view text =
            DocumentRange(line_start, std::min(kBlockIndent, LineEndPosition(line) - line_start));
        long blanks = 0;
        while (blanks < static_cast<long>(text.size()) && text[blanks] == ' ') {
            ++blanks;
        }
        // A leading tab counts as one step: "\tx" loses the tab, "   x" two spaces and " x" its
        // only one.
        if (blanks == 0 && !text.empty() && text[0] == '\t') {
            blanks = 1;
        }
        if (blanks > 0) {
            SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(line_start), blanks);
        }
    }
}

void EditorPane::CutSelection() {
    // Without a selection SCI_CLEAR would delete the character after the caret, so an empty cut
    // ends here.
    if (!CanCopy()) {
        return;
    }
    CopySelection();  // first: when copying fails, nothing is lost
    UserEdit edit(*this, EditKind::Other);
    SendScintilla(SCI_CLEAR);
}

void EditorPane::ToggleOverwrite() {
    SendScintilla(SCI_EDITTOGGLEOVERTYPE);
    // Asks for the mode after the toggle, so the caret shows the new state: a block for
    // overwriting, a line for inserting.
    SendScintilla(SCI_SETCARETSTYLE, OverwriteMode() ? CARETSTYLE_BLOCK : CARETSTYLE_LINE);
}

bool EditorPane::OverwriteMode() const {
    return SendScintilla(SCI_GETOVERTYPE) != 0;
}

void EditorPane::MatchBracket() {
    history_.Seal();
    const long caret = Caret().caret;
    const auto is_bracket = [this](long position) {
        if (position < 0 || position >= DocumentLength()) {
            return false;
        }
        const char c = static_cast<char>(SendScintilla(SCI_GETCHARAT, position));
        return std::string_view("()[]{}<>").find(c) != std::string_view::npos;
    };
    long from = -1;
    // The bracket after the caret comes before the one in front of it. In "(a)" with the caret at
    // the end, the closing bracket at 2 is used and the caret goes to 0; the next call finds the
    // opening one there and goes to 2.
    if (is_bracket(caret)) {
        from = caret;
    } else if (caret > LineStartPosition(LineOfPosition(caret)) && is_bracket(caret - 1)) {
        from = caret - 1;
    }
    if (from < 0) {
        return;
    }
    // The answer is negative when the bracket has no partner, and the caret then stays.
    const long match = SendScintilla(SCI_BRACEMATCH, static_cast<unsigned long>(from), 0L);
    if (match >= 0) {
        SendScintilla(SCI_GOTOPOS, match);
    }
}

// ---------------------------------------------------------------------------
// Bookmarks

void EditorPane::GotoBookmark(int number) {
    const long line = BookmarkLine(number);
    // This test also guards the index below, since BookmarkLine answers -1 for numbers outside
    // 0..9. The line comes from the marker, which moves with its text, while the column is the one
    // stored when the bookmark was set.
    if (line >= 0) {
        MoveCaretToColumn(line, bookmark_columns_[static_cast<std::size_t>(number)]);
    }
}

void EditorPane::ToggleBookmark(int number) {
    const long line = LineOfPosition(Caret().caret);
    if (BookmarkLine(number) == line) {
        SendScintilla(SCI_MARKERDELETE, static_cast<unsigned long>(line), number);
        return;
    }
    // Clears the number from any other line first, so that one number marks one line at a time.
    SendScintilla(SCI_MARKERDELETEALL, number);
    SendScintilla(SCI_MARKERADD, static_cast<unsigned long>(line), number);
    bookmark_columns_[static_cast<std::size_t>(number)] = CaretColumn();
}

long EditorPane::BookmarkLine(int number) const {
    if (number < 0 || number > 9) {
        return -1;
    }
    return SendScintilla(SCI_MARKERNEXT, 0UL, 1L << number);
}

}  // namespace quotary
