// How keys, typed text, the mouse, the focus and drags reach the pane: each
// handler runs the component's own handling inside the user edit that
// records it, or hands the event to a behaviour.

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/pane/drag_and_drop.h"
#include "ui/pane/edit_recorder.h"
#include "ui/pane/editor_pane.h"
#include "ui/pane/focus_entry.h"
#include "ui/pane/trailing_space_trimmer.h"

namespace quotary {

namespace {

// The digit of the digit row under a Ctrl chord: with Shift held the key
// reports the shifted symbol, so fall back to the key's position (X11 key
// codes 10 to 19 are the keys 1 to 9 and 0).
int KeyOfEvent(const QKeyEvent& event) {
    const int key = event.key();
    if ((event.modifiers() & Qt::ControlModifier) && !(key >= Qt::Key_0 && key <= Qt::Key_9)) {
        const quint32 code = event.nativeScanCode();
        if (code >= 10 && code <= 19) {
            return Qt::Key_0 + static_cast<int>((code - 9) % 10);
        }
    }
    return key;
}

}  // namespace

// ---------------------------------------------------------------------------
// Keys and typing

bool EditorPane::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Plain characters are typed here; every other key goes to the
        // window's actions first and reaches the key map only if no action
        // claims it.
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (held == Qt::NoModifier && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            event->accept();
            return true;
        }
        return QsciScintillaBase::event(event);
    }
    return QsciScintilla::event(event);
}

void EditorPane::keyPressEvent(QKeyEvent* event) {
    if (const auto command = FindKeyCommand(KeyOfEvent(*event), event->modifiers())) {
        ExecuteCommand(*command);
        event->accept();
        return;
    }
    const bool chord =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!chord && !event->text().isEmpty()) {
        TypeText(event->text());
        event->accept();
        return;
    }
    event->ignore();
}

void EditorPane::inputMethodEvent(QInputMethodEvent* event) {
    // Composed characters arrive as committed text; the preview of a
    // composition would change the document, so it is not shown.
    if (!event->commitString().isEmpty()) {
        TypeText(event->commitString());
    }
    event->accept();
}

void EditorPane::TypeText(const QString& text) {
    QString typed;
    for (const QChar c : text) {
        if (c.unicode() >= 32 && c.unicode() != 127) {
            typed += c;
        }
    }
    if (typed.isEmpty()) {
        return;
    }
    EditRecorder::UserEdit edit(*recorder_, EditKind::Typing);
    if (trimmer_->TakeTypedSpaces(typed)) {
        return;
    }
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
    QsciScintilla::keyPressEvent(&key);
}

// ---------------------------------------------------------------------------
// Focus

void EditorPane::FocusPane() {
    setFocus(Qt::OtherFocusReason);
}

bool EditorPane::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab move the focus; a pane takes no tabs from the keyboard.
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void EditorPane::focusInEvent(QFocusEvent* event) {
    QsciScintilla::focusInEvent(event);
    focus_entry_->FocusArrived(*event);
}

void EditorPane::focusOutEvent(QFocusEvent* event) {
    recorder_->Seal();
    QsciScintilla::focusOutEvent(event);
}

// ---------------------------------------------------------------------------
// Mouse

void EditorPane::mousePressEvent(QMouseEvent* event) {
    recorder_->Seal();
    if (event->button() == Qt::MiddleButton) {
        // No pasting of the X11 selection: the clipboard is the only source.
        setFocus(Qt::MouseFocusReason);
        return;
    }
    EditRecorder::UserEdit edit(*recorder_, EditKind::Other);
    QsciScintilla::mousePressEvent(event);
}

void EditorPane::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) {
        QsciScintilla::mouseMoveEvent(event);
        return;
    }
    // A drag that moves text out of the pane deletes it here.
    EditRecorder::UserEdit edit(*recorder_, EditKind::Other);
    QsciScintilla::mouseMoveEvent(event);
}

void EditorPane::mouseReleaseEvent(QMouseEvent* event) {
    EditRecorder::UserEdit edit(*recorder_, EditKind::Other);
    QsciScintilla::mouseReleaseEvent(event);
}

void EditorPane::mouseDoubleClickEvent(QMouseEvent* event) {
    recorder_->Seal();
    QsciScintilla::mouseDoubleClickEvent(event);
}

void EditorPane::contextMenuEvent(QContextMenuEvent* event) {
    event->ignore();
}

// ---------------------------------------------------------------------------
// Drags

void EditorPane::dragEnterEvent(QDragEnterEvent* event) {
    drag_and_drop_->Drag(*event, [&] { QsciScintilla::dragEnterEvent(event); });
}

void EditorPane::dragMoveEvent(QDragMoveEvent* event) {
    drag_and_drop_->Drag(*event, [&] { QsciScintilla::dragMoveEvent(event); });
}

void EditorPane::dropEvent(QDropEvent* event) {
    drag_and_drop_->Drop(*event, [this](QDropEvent* drop) { QsciScintilla::dropEvent(drop); });
}

}  // namespace quotary
