#pragma once
// Positions, text and the caret of the component's document, in raw bytes:
// the few questions that every part of the pane asks the component.

#include <Qsci/qsciscintillabase.h>

#include <string_view>

#include "ui/pane/edit_history.h"

namespace quotary {

long DocumentLength(const QsciScintillaBase& component);
long LineStartPosition(const QsciScintillaBase& component, long line);
long LineEndPosition(const QsciScintillaBase& component, long line);
long LineOfPosition(const QsciScintillaBase& component, long position);
// Valid until the document next changes.
std::string_view DocumentRange(const QsciScintillaBase& component, long position, long length);

// The main selection, virtual space included.
CaretState Caret(const QsciScintillaBase& component);
// Makes this the only selection, in stream mode.
void SetCaret(QsciScintillaBase& component, const CaretState& state);
// Visual column of the caret, virtual space included.
long CaretColumn(const QsciScintillaBase& component);
// Puts the caret at a visual column of a line, in virtual space past its end.
void MoveCaretToColumn(QsciScintillaBase& component, long line, long column);

}  // namespace quotary
