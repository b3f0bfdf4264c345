/*
 * Finds out whether the focused widget is an editor pane or a line edit and passes Copy and Paste
 * on to it. The two queries decide whether the actions are enabled, and the two commands do the
 * work; both use the same lookups and try the pane first. A null or other widget gives false or
 * does nothing.
 */
#include "app/edit_actions.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

#include "ui/pane/editor_pane.h"
#include "ui/pane/pane_clipboard.h"

namespace quotary {
namespace {

// A pane's focus may rest on its viewport rather than the pane itself.
EditorPane* PaneOf(const QWidget* focused) {
    if (focused == nullptr) {
        return nullptr;
    }
    // The cast lets the const queries share this lookup with the commands.
    if (auto* pane = qobject_cast<EditorPane*>(const_cast<QWidget*>(focused))) {
        return pane;
    }
    // Looks one level up only; without a parent the cast gives null.
    return qobject_cast<EditorPane*>(focused->parentWidget());
}

QLineEdit* EditOf(const QWidget* focused) {
    return qobject_cast<QLineEdit*>(const_cast<QWidget*>(focused));
}

}  // namespace

bool CanCopyFrom(const QWidget* focused) {
    if (const EditorPane* pane = PaneOf(focused)) {
        return pane->CanCopy();
    }
    if (const QLineEdit* edit = EditOf(focused)) {
        return edit->hasSelectedText();
    }
    return false;
}

bool CanPasteInto(const QWidget* focused) {
    if (const EditorPane* pane = PaneOf(focused)) {
        return pane->CanPaste();
    }
    if (const QLineEdit* edit = EditOf(focused)) {
        // A read-only field would take nothing.
        return !edit->isReadOnly() && ClipboardHoldsText();
    }
    return false;
}

void CopyFrom(QWidget* focused) {
    if (EditorPane* pane = PaneOf(focused)) {
        pane->CopySelection();
    } else if (QLineEdit* edit = EditOf(focused)) {
        edit->copy();
    }
}

void PasteInto(QWidget* focused) {
    if (EditorPane* pane = PaneOf(focused)) {
        pane->PasteClipboard();
    } else if (QLineEdit* edit = EditOf(focused)) {
        edit->paste();
    }
}

}  // namespace quotary
