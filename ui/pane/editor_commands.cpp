/*
 * Turns an editor command into action: the command's number picks a row of a constant table, and
 * the function in that row runs on the target. The functions keep no state; what they read and
 * change is reached through the target's pane, recorder and behaviours. Caret movements first seal
 * the recorder, so that typing after them starts a new undo step, while the edits made here hold a
 * UserEdit open until they return, which gathers their changes into one step. Templates turn the
 * variants of a command into separate functions of one signature, which lets the table hold plain
 * function pointers.
 */
#include "ui/pane/editor_commands.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "ui/pane/bookmarks.h"
#include "ui/pane/caret_column_limit.h"
#include "ui/pane/component_access.h"
#include "ui/pane/edit_recorder.h"
#include "ui/pane/editor_pane.h"
#include "ui/pane/indentation.h"
#include "ui/pane/selection_modes.h"

namespace quotary {

namespace {

using enum EditorCommand;
using B = QsciScintillaBase;
using Command = void (*)(const CommandTarget&);

constexpr bool kExtend = true;

// ---------------------------------------------------------------------------
// Caret movement: each ends any group of typing.

// A movement the component has, by its message without and with extending
// the selection.
template <int Plain, int Extending, bool Extend>
void Move(const CommandTarget& t) {
    // Sealing does not depend on the outcome: a key press that leaves the caret where it was, as
    // Left at the document's start, still ends the group.
    t.recorder.Seal();
    t.selection.Move(Plain, Extending, Extend);
    // Decided at compile time: only the rows for ecRight and ecSelRight carry this call, and it
    // must follow the move because it deals with where the caret landed.
    if constexpr (Plain == B::SCI_CHARRIGHT) {
        t.column_limit.AfterMoveRight(Extend);
    }
}

// The component pulls the caret along when its line would leave the view, so scrolling can move
// the caret and seals like a movement.
template <int Message>
void Scroll(const CommandTarget& t) {
    t.recorder.Seal();
    t.pane.SendScintilla(Message);
}

// To the first or last line in view, in the caret's column.
template <bool Top, bool Extend>
void MoveToPageEdge(const CommandTarget& t) {
    t.recorder.Seal();
    QsciScintilla& c = t.pane;
    const long first_visible = c.SendScintilla(B::SCI_GETFIRSTVISIBLELINE);
    const long visible_line =
        Top ? first_visible
            : first_visible + std::max(1L, c.SendScintilla(B::SCI_LINESONSCREEN)) - 1;
    const long last_line = c.SendScintilla(B::SCI_GETLINECOUNT) - 1;
    const long line = std::min(
        last_line,
        c.SendScintilla(B::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible_line)));
    // Selection and column are both read before the caret moves: the extended selection needs the
    // old anchor, and the column is the one to keep.
    const CaretState from = Extend ? t.selection.LogicalSelection() : Caret(c);
    const long column = CaretColumn(c);
    MoveCaretToColumn(c, line, column);
    if (Extend) {
        const CaretState to = Caret(c);
        // The old anchor is joined to the new caret, each with its virtual space, so an end beyond
        // a line's text stays there.
        t.selection.Place({from.anchor, from.anchor_virtual, to.caret, to.caret_virtual});
    }
}

template <int Number>
void GotoBookmark(const CommandTarget& t) {
    t.recorder.Seal();
    t.bookmarks.Goto(Number);
}

// The bracket after the caret wins over the one before it. In "(a)" with the caret at 0, the match
// is 2 and the caret goes there; running it again finds the bracket at 2 and returns to 0. With
// the caret at 3, the document's end, the bracket at 2 is used.
void MatchBracket(const CommandTarget& t) {
    t.recorder.Seal();
    QsciScintilla& c = t.pane;
    const long caret = Caret(c).caret;
    const auto is_bracket = [&c](long position) {
        if (position < 0 || position >= DocumentLength(c)) {
            return false;
        }
        // This reads one byte, which is enough in UTF-8: the bytes of a longer character are never
        // ASCII, so none can pass for a bracket, even when caret - 1 falls inside one.
        const char ch = static_cast<char>(c.SendScintilla(B::SCI_GETCHARAT, position));
        return std::string_view("()[]{}<>").find(ch) != std::string_view::npos;
    };
    long from = -1;
    if (is_bracket(caret)) {
        // The look back stays on the caret's own line; at a line's start there is nothing before
        // the caret to try.
        from = caret;
    } else if (caret > LineStartPosition(c, LineOfPosition(c, caret)) && is_bracket(caret - 1)) {
        from = caret - 1;
    }
    if (from < 0) {
        return;
    }
    const long match = c.SendScintilla(B::SCI_BRACEMATCH, static_cast<unsigned long>(from), 0L);
    // The component answers -1 for a bracket without a partner, and the caret then stays.
    if (match >= 0) {
        c.SendScintilla(B::SCI_GOTOPOS, match);
    }
}

// ---------------------------------------------------------------------------
// Editing: each is one user edit.

// An edit the component has, by its message.
template <EditKind Kind, int Message>
void Edit(const CommandTarget& t) {
    // The scope must be open before the message is sent, since the recorder learns of changes
    // while they happen; it closes when the function returns.
    EditRecorder::UserEdit edit(t.recorder, Kind);
    t.pane.SendScintilla(Message);
}

void Backspace(const CommandTarget& t) {
    EditRecorder::UserEdit edit(t.recorder, EditKind::DeleteBackward);
    t.indentation.Backspace();
}

// The caret's line goes, with its break (the last line with the one before
// it); the caret goes to the start of the line that takes its place.
void DeleteLine(const CommandTarget& t) {
    // Opened before any position is read: the pane adds its pending lines when a user edit begins,
    // which can change which line is the last.
    EditRecorder::UserEdit edit(t.recorder, EditKind::Other);
    QsciScintilla& c = t.pane;
    const long line = LineOfPosition(c, Caret(c).caret);
    const long last_line = c.SendScintilla(B::SCI_GETLINECOUNT) - 1;
    long from = LineStartPosition(c, line);
    long to = line < last_line ? LineStartPosition(c, line + 1) : DocumentLength(c);
    if (line == last_line && line > 0) {
        from = LineEndPosition(c, line - 1);  // the last line takes its break along
    }
    // A document of one empty line gives an empty range, and nothing is deleted.
    if (to > from) {
        // The message takes a start and a length, not an end.
        c.SendScintilla(B::SCI_DELETERANGE, static_cast<unsigned long>(from), to - from);
    }
    const long new_line = std::min(line, c.SendScintilla(B::SCI_GETLINECOUNT) - 1);
    c.SendScintilla(B::SCI_GOTOPOS, LineStartPosition(c, new_line));
}

template <bool CaretFollows>
void BreakLine(const CommandTarget& t) {
    EditRecorder::UserEdit edit(t.recorder, EditKind::Other);
    t.indentation.BreakLine(CaretFollows);
}

template <bool Indent>
void IndentBlock(const CommandTarget& t) {
    EditRecorder::UserEdit edit(t.recorder, EditKind::Other);
    t.indentation.IndentBlock(Indent);
}

void Cut(const CommandTarget& t) {
    // Needed before SCI_CLEAR, which with nothing selected would delete the character after the
    // caret.
    if (!t.pane.CanCopy()) {
        return;
    }
    t.pane.CopySelection();  // first: when copying fails, nothing is lost
    EditRecorder::UserEdit edit(t.recorder, EditKind::Other);
    t.pane.SendScintilla(B::SCI_CLEAR);
}

// ---------------------------------------------------------------------------
// The rest

void Copy(const CommandTarget& t) {
    t.pane.CopySelection();
}

void Paste(const CommandTarget& t) {
    t.pane.PasteClipboard();
}

// Goes by way of the pane to the edit recorder, because the component's own undo collection is
// switched off.
void Undo(const CommandTarget& t) {
    t.pane.UndoEdit();
}

void Redo(const CommandTarget& t) {
    t.pane.RedoEdit();
}

void SelectAll(const CommandTarget& t) {
    t.pane.SelectAllText();
}

void ToggleOverwrite(const CommandTarget& t) {
    t.pane.SendScintilla(B::SCI_EDITTOGGLEOVERTYPE);
    // The mode is asked for after the toggle, so the caret's shape follows the new state: a block
    // for overwriting, a line for inserting.
    t.pane.SendScintilla(B::SCI_SETCARETSTYLE,
                         t.pane.OverwriteMode() ? B::CARETSTYLE_BLOCK : B::CARETSTYLE_LINE);
}

template <bool Next>
void MoveFocus(const CommandTarget& t) {
    t.move_focus(Next);
}

template <int Number>
void SetBookmark(const CommandTarget& t) {
    t.bookmarks.Toggle(Number);
}

template <SelectionMode Mode>
void SetSelectionMode(const CommandTarget& t) {
    t.selection.SetMode(Mode);
}

// Fills the row of a command that does nothing, since a row's function is called without a check
// for null.
void NoHelp(const CommandTarget&) {}

// Running a command uses only `run`; `command` serves the compile-time check of the order.
struct CommandRow {
    EditorCommand command;
    Command run;
};

// clang-format off
constexpr CommandRow kCommands[] = {
    {ecUp,              Move<B::SCI_LINEUP, B::SCI_LINEUPEXTEND, !kExtend>},
    {ecSelUp,           Move<B::SCI_LINEUP, B::SCI_LINEUPEXTEND, kExtend>},
    {ecScrollUp,        Scroll<B::SCI_LINESCROLLUP>},
    {ecDown,            Move<B::SCI_LINEDOWN, B::SCI_LINEDOWNEXTEND, !kExtend>},
    {ecSelDown,         Move<B::SCI_LINEDOWN, B::SCI_LINEDOWNEXTEND, kExtend>},
    {ecScrollDown,      Scroll<B::SCI_LINESCROLLDOWN>},
    {ecLeft,            Move<B::SCI_CHARLEFT, B::SCI_CHARLEFTEXTEND, !kExtend>},
    {ecSelLeft,         Move<B::SCI_CHARLEFT, B::SCI_CHARLEFTEXTEND, kExtend>},
    {ecWordLeft,        Move<B::SCI_WORDLEFT, B::SCI_WORDLEFTEXTEND, !kExtend>},
    {ecSelWordLeft,     Move<B::SCI_WORDLEFT, B::SCI_WORDLEFTEXTEND, kExtend>},
    {ecRight,           Move<B::SCI_CHARRIGHT, B::SCI_CHARRIGHTEXTEND, !kExtend>},
    {ecSelRight,        Move<B::SCI_CHARRIGHT, B::SCI_CHARRIGHTEXTEND, kExtend>},
    {ecWordRight,       Move<B::SCI_WORDRIGHT, B::SCI_WORDRIGHTEXTEND, !kExtend>},
    {ecSelWordRight,    Move<B::SCI_WORDRIGHT, B::SCI_WORDRIGHTEXTEND, kExtend>},
    {ecPageDown,        Move<B::SCI_PAGEDOWN, B::SCI_PAGEDOWNEXTEND, !kExtend>},
    {ecSelPageDown,     Move<B::SCI_PAGEDOWN, B::SCI_PAGEDOWNEXTEND, kExtend>},
    {ecPageBottom,      MoveToPageEdge<false, !kExtend>},
    {ecSelPageBottom,   MoveToPageEdge<false, kExtend>},
    {ecPageUp,          Move<B::SCI_PAGEUP, B::SCI_PAGEUPEXTEND, !kExtend>},
    {ecSelPageUp,       Move<B::SCI_PAGEUP, B::SCI_PAGEUPEXTEND, kExtend>},
    {ecPageTop,         MoveToPageEdge<true, !kExtend>},
    {ecSelPageTop,      MoveToPageEdge<true, kExtend>},
    {ecLineStart,       Move<B::SCI_HOME, B::SCI_HOMEEXTEND, !kExtend>},
    {ecSelLineStart,    Move<B::SCI_HOME, B::SCI_HOMEEXTEND, kExtend>},
    {ecEditorTop,       Move<B::SCI_DOCUMENTSTART, B::SCI_DOCUMENTSTARTEXTEND, !kExtend>},
    {ecSelEditorTop,    Move<B::SCI_DOCUMENTSTART, B::SCI_DOCUMENTSTARTEXTEND, kExtend>},
    {ecLineEnd,         Move<B::SCI_LINEEND, B::SCI_LINEENDEXTEND, !kExtend>},
    {ecSelLineEnd,      Move<B::SCI_LINEEND, B::SCI_LINEENDEXTEND, kExtend>},
    {ecEditorBottom,    Move<B::SCI_DOCUMENTEND, B::SCI_DOCUMENTENDEXTEND, !kExtend>},
    {ecSelEditorBottom, Move<B::SCI_DOCUMENTEND, B::SCI_DOCUMENTENDEXTEND, kExtend>},

    {ecToggleMode,      ToggleOverwrite},
    {ecCopy,            Copy},
    {ecCut,             Cut},
    {ecPaste,           Paste},
    {ecDeleteChar,      Edit<EditKind::DeleteForward, B::SCI_CLEAR>},
    {ecDeleteLastChar,  Backspace},
    {ecDeleteLastWord,  Edit<EditKind::Other, B::SCI_DELWORDLEFT>},
    {ecDeleteWord,      Edit<EditKind::Other, B::SCI_DELWORDRIGHT>},
    {ecDeleteLine,      DeleteLine},
    {ecDeleteEOL,       Edit<EditKind::Other, B::SCI_DELLINERIGHT>},
    {ecUndo,            Undo},
    {ecRedo,            Redo},
    {ecLineBreak,       BreakLine<true>},
    {ecInsertLine,      BreakLine<false>},
    {ecTab,             MoveFocus<true>},
    {ecShiftTab,        MoveFocus<false>},
    {ecSelectAll,       SelectAll},
    {ecBlockIndent,     IndentBlock<true>},
    {ecBlockUnindent,   IndentBlock<false>},
    {ecGotoMarker0,     GotoBookmark<0>},
    {ecGotoMarker1,     GotoBookmark<1>},
    {ecGotoMarker2,     GotoBookmark<2>},
    {ecGotoMarker3,     GotoBookmark<3>},
    {ecGotoMarker4,     GotoBookmark<4>},
    {ecGotoMarker5,     GotoBookmark<5>},
    {ecGotoMarker6,     GotoBookmark<6>},
    {ecGotoMarker7,     GotoBookmark<7>},
    {ecGotoMarker8,     GotoBookmark<8>},
    {ecGotoMarker9,     GotoBookmark<9>},
    {ecSetMarker0,      SetBookmark<0>},
    {ecSetMarker1,      SetBookmark<1>},
    {ecSetMarker2,      SetBookmark<2>},
    {ecSetMarker3,      SetBookmark<3>},
    {ecSetMarker4,      SetBookmark<4>},
    {ecSetMarker5,      SetBookmark<5>},
    {ecSetMarker6,      SetBookmark<6>},
    {ecSetMarker7,      SetBookmark<7>},
    {ecSetMarker8,      SetBookmark<8>},
    {ecSetMarker9,      SetBookmark<9>},
    {ecNormalSelect,    SetSelectionMode<SelectionMode::Normal>},
    {ecColumnSelect,    SetSelectionMode<SelectionMode::Column>},
    {ecLineSelect,      SetSelectionMode<SelectionMode::Line>},
    {ecMatchBracket,    MatchBracket},
    {ecContextHelp,     NoHelp},  // no help is attached
};
// clang-format on

// The table is looked up by position: one row for each command, in the
// order of the enumeration.
constexpr bool OneRowPerCommandInOrder() {
    // The size is measured by ecContextHelp, so that must stay the last enumerator. A command
    // added after it would pass this check and have no row.
    if (std::size(kCommands) != static_cast<std::size_t>(ecContextHelp) + 1) {
        return false;
    }
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        if (static_cast<std::size_t>(kCommands[i].command) != i) {
            return false;
        }
    }
    return true;
}
// A missing, doubled or misplaced row stops the build instead of running another command's
// function.
static_assert(OneRowPerCommandInOrder());

}  // namespace

// A number outside the table is ignored; a negative one becomes a huge index in the cast and is
// ignored too.
void RunEditorCommand(EditorCommand command, const CommandTarget& target) {
    const auto index = static_cast<std::size_t>(command);
    if (index < std::size(kCommands)) {
        kCommands[index].run(target);
    }
}

}  // namespace quotary
