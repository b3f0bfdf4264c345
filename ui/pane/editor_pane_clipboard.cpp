// Selecting all, copy and paste, and the text that the component exchanges
// with the clipboard and with drags.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <algorithm>

#include "runtime/exceptions.h"
#include "ui/pane/component_access.h"
#include "ui/pane/document_text.h"
#include "ui/pane/edit_recorder.h"
#include "ui/pane/editor_pane.h"
#include "ui/pane/pane_clipboard.h"
#include "ui/pane/pane_mime.h"

namespace quotary {

void EditorPane::SelectAllText() {
    if (Count() == 0) {
        return;
    }
    FlushPendingAppends();
    recorder_->Seal();
    SendScintilla(SCI_SETSEL, 0L, DocumentLength(*this));
}

void EditorPane::selectAll(bool select) {
    if (select) {
        SelectAllText();
    } else {
        SendScintilla(SCI_SETEMPTYSELECTION, SendScintilla(SCI_GETCURRENTPOS));
    }
}

std::string EditorPane::SelectedBytes() const {
    const long length = SendScintilla(SCI_GETSELTEXT, 0UL, static_cast<void*>(nullptr));
    std::string bytes(static_cast<std::size_t>(std::max(0L, length)), '\0');
    if (length > 0) {
        SendScintilla(SCI_GETSELTEXT, 0UL, static_cast<void*>(bytes.data()));
    }
    // The answer counts a closing NUL.
    while (!bytes.empty() && bytes.back() == '\0') {
        bytes.pop_back();
    }
    return bytes;
}

void EditorPane::CopySelection() {
    if (!CanCopy()) {
        return;
    }
    const bool rectangular = SendScintilla(SCI_SELECTIONISRECTANGLE) != 0;
    // The document's LF line ends, as the editors of this system want them.
    if (!clipboard_->PutText(SelectedBytes(), rectangular)) {
        throw Exception("Clipboard copy operation failed");
    }
}

void EditorPane::PasteClipboard() {
    if (!CanPaste()) {
        return;
    }
    // Running out of memory should happen before the text changes: the
    // clipboard's text is taken in document form once here, and the
    // component's buffer grown to hold it, before the paste takes it again.
    bool rectangular = false;
    const QByteArray text = fromMimeData(QApplication::clipboard()->mimeData(), rectangular);
    SendScintilla(SCI_ALLOCATE,
                  static_cast<unsigned long>(DocumentLength(*this) + text.size() + 1));
    EditRecorder::UserEdit edit(*recorder_, EditKind::Other);
    SendScintilla(SCI_PASTE);
}

bool EditorPane::CanCopy() const {
    return SendScintilla(SCI_GETSELECTIONEMPTY) == 0;
}

bool EditorPane::CanPaste() const {
    return ClipboardHoldsText();
}

bool EditorPane::canInsertFromMimeData(const QMimeData* source) const {
    return source != nullptr && IsInsertableMimeData(*source);
}

QByteArray EditorPane::fromMimeData(const QMimeData* source, bool& rectangular) const {
    rectangular = IsRectangularMimeData(*source);
    const std::string document = InsertedTextToDocument(BytesFromMimeData(*source));
    return QByteArray(document.data(), static_cast<qsizetype>(document.size()));
}

QMimeData* EditorPane::toMimeData(const QByteArray& text, bool rectangular) const {
    return MimeDataFromBytes(std::string(text.constData(), static_cast<std::size_t>(text.size())),
                             rectangular);
}

}  // namespace quotary
