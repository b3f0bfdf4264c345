/*
 * Wraps the component's messages for positions, text and caret, keeping no state of its own. A
 * caret is a byte position plus the virtual columns past it, and CaretColumn adds the two into one
 * visual column. MoveCaretToColumn splits such a column again and hands the result to SetCaret,
 * then scrolls the caret into view.
 */
#include "ui/pane/component_access.h"

#include <algorithm>

namespace quotary {

using B = QsciScintillaBase;

long DocumentLength(const QsciScintillaBase& component) {
    return component.SendScintilla(B::SCI_GETLENGTH);
}

long LineStartPosition(const QsciScintillaBase& component, long line) {
    return component.SendScintilla(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

long LineEndPosition(const QsciScintillaBase& component, long line) {
    return component.SendScintilla(B::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
}

long LineOfPosition(const QsciScintillaBase& component, long position) {
    return component.SendScintilla(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
}

std::string_view DocumentRange(const QsciScintillaBase& component, long position, long length) {
    if (length <= 0) {
        return {};
    }
    // The pointer leads into the component's own buffer and no bytes are copied, so a caller that
    // goes on to edit has to copy them first.
    const auto* data = reinterpret_cast<const char*>(component.SendScintilla(
        B::SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), length));
    return std::string_view(data, static_cast<std::size_t>(length));
}

CaretState Caret(const QsciScintillaBase& component) {
    CaretState state;
    const long main = component.SendScintilla(B::SCI_GETMAINSELECTION);
    state.anchor = component.SendScintilla(B::SCI_GETSELECTIONNANCHOR, main);
    state.anchor_virtual = component.SendScintilla(B::SCI_GETSELECTIONNANCHORVIRTUALSPACE, main);
    state.caret = component.SendScintilla(B::SCI_GETSELECTIONNCARET, main);
    state.caret_virtual = component.SendScintilla(B::SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
    return state;
}

void SetCaret(QsciScintillaBase& component, const CaretState& state) {
    // Positions are cut to the document's length, since a remembered state may come from a longer
    // text.
    const long length = DocumentLength(component);
    // An empty selection first: it also ends a column or line selection,
    // whose caret moves would follow other rules.
    component.SendScintilla(B::SCI_SETEMPTYSELECTION, std::min(state.caret, length));
    // After the empty selection only selection 0 is left, so the calls from here on address that
    // one. Virtual space comes after the positions because setting a position resets it.
    component.SendScintilla(B::SCI_SETSELECTIONNANCHOR, 0UL, std::min(state.anchor, length));
    component.SendScintilla(B::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0L, state.caret_virtual);
    component.SendScintilla(B::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0L, state.anchor_virtual);
    // Up and Down go on from this column.
    component.SendScintilla(B::SCI_CHOOSECARETX);
}

long CaretColumn(const QsciScintillaBase& component) {
    const CaretState state = Caret(component);
    return component.SendScintilla(B::SCI_GETCOLUMN, static_cast<unsigned long>(state.caret)) +
           state.caret_virtual;
}

void MoveCaretToColumn(QsciScintillaBase& component, long line, long column) {
    const long position =
        component.SendScintilla(B::SCI_FINDCOLUMN, static_cast<unsigned long>(line), column);
    const long reached =
        component.SendScintilla(B::SCI_GETCOLUMN, static_cast<unsigned long>(position));
    CaretState state;
    state.caret = state.anchor = position;
    state.caret_virtual = state.anchor_virtual = std::max(0L, column - reached);
    SetCaret(component, state);
    component.SendScintilla(B::SCI_SCROLLCARET);
}

}  // namespace quotary
