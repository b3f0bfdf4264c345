#include "ui/pane/editor_pane.h"

#include <Qsci/qscicommandset.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "runtime/exceptions.h"
#include "runtime/file_io.h"
#include "runtime/text.h"
#include "ui/pane/document_text.h"
#include "ui/pane/editor_pane_scopes.h"
#include "ui/pane/pane_appearance.h"
#include "ui/pane/pane_mime.h"

namespace quotary {

namespace {

long LineBreaksIn(std::string_view bytes) {
    return static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n'));
}

}  // namespace

EditorPane::EditorPane(const PaneSettings& settings, QWidget* parent)
    : QsciScintilla(parent), settings_(settings), clipboard_(SystemPaneClipboard()) {
    setUtf8(true);
    SendScintilla(SCI_SETEOLMODE, SC_EOL_LF);
    // Undo lives in history_: the component's own list could neither hold the
    // trimming of trailing spaces in the step that caused it nor drop only its
    // oldest step.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, SCVS_USERACCESSIBLE | SCVS_RECTANGULARSELECTION);
    SendScintilla(SCI_SETMULTIPLESELECTION, 0L);
    SendScintilla(SCI_SETADDITIONALSELECTIONTYPING, 1L);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1L);
    // The key map is ours alone (key_map.cpp); the component binds nothing.
    standardCommands()->clearKeys();
    standardCommands()->clearAlternateKeys();
    SendScintilla(SCI_CLEARALLCMDKEYS);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAutoIndent(false);
    setBraceMatching(NoBraceMatch);
    setAutoCompletionSource(AcsNone);
    setCallTipsStyle(CallTipsNone);

    ApplyPaneAppearance(*this, settings_);

    // Only the announcements before a change are asked for: the component
    // answers each announcement after a change with work that grows with the
    // caret's distance from the start of the text (a character count for
    // accessibility), which made typing in a large text slow. Without them
    // the component emits no textChanged() and no linesChanged(); the pane
    // has changed() and keeps its gutter itself.
    SendScintilla(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    // While the scroll box is dragged, a hint names the line that will be on top.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int top) {
        QToolTip::showText(QCursor::pos(), QStringLiteral("Top line: %1").arg(top + 1), this);
    });
    // Leaving the window takes the focus from every control; whether it was
    // here tells, when the window comes back, if the focus returns or enters.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == nullptr) {
            focus_left_with_window_ = old == this || old == viewport();
        }
    });
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                OnModified(position, type, length);
            });
}

EditorPane::~EditorPane() = default;

void EditorPane::SetClipboard(std::unique_ptr<PaneClipboard> clipboard) {
    clipboard_ = std::move(clipboard);
}

// ---------------------------------------------------------------------------
// Line-list operations (program changes)

void EditorPane::LoadFromFile(const std::string& path) {
    // Read first: when the file cannot be opened, nothing has changed yet.
    std::string bytes = ReadFileBytes(path);
    DropByteOrderMark(bytes);
    const std::size_t line_count = FileBytesToDocument(bytes);
    UpdateBracket bracket(*this);
    ReplaceDocument(bytes, line_count);
}

std::string EditorPane::JoinedText() const {
    const_cast<EditorPane*>(this)->FlushPendingAppends();
    return DocumentToJoinedText(DocumentRange(0, DocumentLength()), Count());
}

std::size_t EditorPane::JoinedTextSize() const {
    const std::size_t count = Count();
    if (count == 0) {
        return 0;
    }
    // The document joins the lines with one LF each and, once flushed, ends
    // with the pending appends; the joined text has CR LF after every line.
    const std::size_t document =
        static_cast<std::size_t>(DocumentLength()) + pending_appends_.size();
    return document + count + 1;
}

LineList EditorPane::Lines() const {
    const_cast<EditorPane*>(this)->FlushPendingAppends();
    LineList lines;
    const std::size_t count = Count();
    if (count == 0) {
        return lines;
    }
    // One pass over the document: the generator reads every input line.
    const std::string_view document = DocumentRange(0, DocumentLength());
    lines.Reserve(document.size() + count + 1, count);
    std::size_t pos = 0;
    while (true) {
        const std::size_t lf = document.find('\n', pos);
        if (lf == std::string_view::npos) {
            lines.Append(document.substr(pos));
            return lines;
        }
        lines.Append(document.substr(pos, lf - pos));
        pos = lf + 1;
    }
}

void EditorPane::SetLinesText(std::string_view text) {
    const DocumentText document = TextToDocument(text);
    UpdateBracket bracket(*this);
    ReplaceDocument(document.bytes, document.line_count);
}

void EditorPane::SetLines(const LineList& lines) {
    // Each line as Append adds it: one that holds a break adds the lines it
    // holds, one that begins with a NUL an empty line.
    DocumentText document;
    for (std::string_view line : lines) {
        std::size_t added = 1;
        if (!document.bytes.empty() || document.line_count > 0) {
            document.bytes += '\n';
        }
        if (HoldsLineEnd(line)) {
            const DocumentText held = TextToDocument(line);
            document.bytes += held.bytes;
            added = std::max<std::size_t>(1, held.line_count);
        } else {
            document.bytes.append(line);
        }
        document.line_count += added;
    }
    UpdateBracket bracket(*this);
    ReplaceDocument(document.bytes, document.line_count);
}

std::size_t EditorPane::Count() const {
    const std::size_t held =
        holds_no_line_ ? 0 : static_cast<std::size_t>(SendScintilla(SCI_GETLINECOUNT));
    return held + pending_count_;
}

std::string EditorPane::Line(std::size_t index) const {
    if (index >= Count()) {
        return {};
    }
    const_cast<EditorPane*>(this)->FlushPendingAppends();
    const long line = static_cast<long>(index);
    const long start = LineStartPosition(line);
    return std::string(DocumentRange(start, LineEndPosition(line) - start));
}

void EditorPane::ClearLines() {
    const bool held_lines = Count() > 0;
    pending_appends_.clear();
    pending_count_ = 0;
    {
        ProgramChange change(*this);
        SendScintilla(SCI_CLEARALL);
        SendScintilla(SCI_MARKERDELETEALL, -1);
    }
    holds_no_line_ = true;
    if (held_lines) {
        history_.Clear();
        ResetView();
    }
    if (update_count_ == 0) {
        UpdateLineNumberWidth(*this);
    }
}

void EditorPane::AppendLine(std::string_view line) {
    // A line holding a break becomes the lines it holds: the document must
    // never take a CR, and its line count must stay the list's count.
    if (HoldsLineEnd(line)) {
        const DocumentText document = TextToDocument(line);
        std::size_t pos = 0;
        for (std::size_t i = 0; i < std::max<std::size_t>(1, document.line_count); ++i) {
            const std::size_t end = std::min(document.bytes.find('\n', pos), document.bytes.size());
            AppendLine(std::string_view(document.bytes).substr(pos, end - pos));
            pos = end + 1;
        }
        return;
    }
    if (!holds_no_line_ || pending_count_ > 0) {
        pending_appends_ += '\n';
    }
    pending_appends_.append(line);
    ++pending_count_;
    if (update_count_ == 0) {
        FlushPendingAppends();
    }
}

void EditorPane::BeginUpdate() {
    if (update_count_++ == 0) {
        setUpdatesEnabled(false);
    }
}

void EditorPane::EndUpdate() {
    if (update_count_ == 0 || --update_count_ > 0) {
        return;
    }
    FlushPendingAppends();
    // The selection collapses to the caret: the anchor moves there.
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    SendScintilla(SCI_SETEMPTYSELECTION, caret);
    setScrollBars();
    UpdateLineNumberWidth(*this);
    setUpdatesEnabled(true);
    viewport()->update();
}

void EditorPane::ReplaceDocument(const std::string& document, std::size_t line_count) {
    // The new lines go into a fresh document while the old one stays as it
    // was: should memory run out on the way, inside the component too, the
    // pane takes the old one back, with its caret, and nothing has changed.
    const QsciDocument previous = this->document();
    const DocumentSettings document_settings = DocumentSettingsOf(*this);
    const CaretState caret = Caret();
    const long first_visible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long x_offset = SendScintilla(SCI_GETXOFFSET);
    {
        ProgramChange change(*this);
        setDocument(QsciDocument());
        try {
            ApplyDocumentSettings(*this, document_settings);
            if (line_count > 0) {
                SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(document.size() + 1));
                SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(document.size()),
                              document.data());
            }
        } catch (...) {
            setDocument(previous);
            SetCaret(caret);
            SendScintilla(SCI_SETFIRSTVISIBLELINE, first_visible);
            SendScintilla(SCI_SETXOFFSET, x_offset);
            throw;
        }
    }
    // What clearing the lines does, now that the new ones are in.
    const bool held_lines = Count() > 0;
    pending_appends_.clear();
    pending_count_ = 0;
    holds_no_line_ = line_count == 0;
    if (held_lines) {
        history_.Clear();
        ResetView();
    }
    if (update_count_ == 0) {
        UpdateLineNumberWidth(*this);
    }
}

void EditorPane::FlushPendingAppends() {
    if (pending_count_ == 0) {
        return;
    }
    {
        ProgramChange change(*this);
        SendScintilla(SCI_ALLOCATE,
                      static_cast<unsigned long>(DocumentLength()) + pending_appends_.size() + 1);
        SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(pending_appends_.size()),
                      pending_appends_.data());
    }
    holds_no_line_ = false;
    pending_count_ = 0;
    std::string().swap(pending_appends_);
    if (update_count_ == 0) {
        UpdateLineNumberWidth(*this);
    }
}

void EditorPane::ResetView() {
    SendScintilla(SCI_SETEMPTYSELECTION, 0L);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, 0L);
    SendScintilla(SCI_SETXOFFSET, 0L);
}

// ---------------------------------------------------------------------------
// Selection, clipboard, focus

void EditorPane::SelectAllText() {
    if (Count() == 0) {
        return;
    }
    FlushPendingAppends();
    history_.Seal();
    SendScintilla(SCI_SETSEL, 0L, DocumentLength());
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
    if (!clipboard_->PutText(DocumentToClipboardText(SelectedBytes()), rectangular)) {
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
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(DocumentLength() + text.size() + 1));
    UserEdit edit(*this, EditKind::Other);
    SendScintilla(SCI_PASTE);
}

void EditorPane::FocusPane() {
    setFocus(Qt::OtherFocusReason);
}

bool EditorPane::CanCopy() const {
    return SendScintilla(SCI_GETSELECTIONEMPTY) == 0;
}

bool EditorPane::CanPaste() const {
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasText();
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
    const std::string_view document(text.constData(), static_cast<std::size_t>(text.size()));
    return MimeDataFromBytes(DocumentToClipboardText(document), rectangular);
}

// ---------------------------------------------------------------------------
// Events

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

bool EditorPane::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab move the focus; a pane takes no tabs from the keyboard.
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void EditorPane::focusInEvent(QFocusEvent* event) {
    QsciScintilla::focusInEvent(event);
    // Getting the focus back with the window, or from a closed menu, is no
    // entering from another control; but the focus may have been moved here
    // while the window was inactive (restored from being minimised), and
    // then it arrives with the window.
    const bool back_with_window =
        event->reason() == Qt::ActiveWindowFocusReason && focus_left_with_window_;
    focus_left_with_window_ = false;
    if (!back_with_window && event->reason() != Qt::PopupFocusReason) {
        emit entered();
    }
}

void EditorPane::focusOutEvent(QFocusEvent* event) {
    history_.Seal();
    QsciScintilla::focusOutEvent(event);
}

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

void EditorPane::mousePressEvent(QMouseEvent* event) {
    history_.Seal();
    if (event->button() == Qt::MiddleButton) {
        // No pasting of the X11 selection: the clipboard is the only source.
        setFocus(Qt::MouseFocusReason);
        return;
    }
    UserEdit edit(*this, EditKind::Other);
    QsciScintilla::mousePressEvent(event);
}

void EditorPane::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) {
        QsciScintilla::mouseMoveEvent(event);
        return;
    }
    // A drag that moves text out of the pane deletes it here.
    UserEdit edit(*this, EditKind::Other);
    QsciScintilla::mouseMoveEvent(event);
}

void EditorPane::mouseReleaseEvent(QMouseEvent* event) {
    UserEdit edit(*this, EditKind::Other);
    QsciScintilla::mouseReleaseEvent(event);
}

void EditorPane::mouseDoubleClickEvent(QMouseEvent* event) {
    history_.Seal();
    QsciScintilla::mouseDoubleClickEvent(event);
}

void EditorPane::contextMenuEvent(QContextMenuEvent* event) {
    event->ignore();
}

bool EditorPane::DraggedFromOtherPane(const QDropEvent& event) const {
    // The component starts its drags from the pane itself.
    const auto* source = qobject_cast<const EditorPane*>(event.source());
    return source != nullptr && source != this;
}

void EditorPane::dragEnterEvent(QDragEnterEvent* event) {
    if (!IsInsertableMimeData(*event->mimeData())) {
        event->ignore();  // dropped files are not taken
        return;
    }
    QsciScintilla::dragEnterEvent(event);
    if (event->isAccepted() && DraggedFromOtherPane(*event)) {
        event->setDropAction(Qt::CopyAction);
    }
}

void EditorPane::dragMoveEvent(QDragMoveEvent* event) {
    if (!IsInsertableMimeData(*event->mimeData())) {
        event->ignore();
        return;
    }
    QsciScintilla::dragMoveEvent(event);
    if (event->isAccepted() && DraggedFromOtherPane(*event)) {
        event->setDropAction(Qt::CopyAction);
    }
}

void EditorPane::dropEvent(QDropEvent* event) {
    if (!IsInsertableMimeData(*event->mimeData())) {
        event->ignore();
        return;
    }
    history_.Seal();
    UserEdit edit(*this, EditKind::Other);
    if (!DraggedFromOtherPane(*event)) {
        // Inside one pane the component moves the text.
        QsciScintilla::dropEvent(event);
        return;
    }
    // Between the panes a drop copies: the component takes the action the
    // drag proposes, and the source pane deletes the text it moved away.
    QDropEvent copy(event->position(), Qt::CopyAction, event->mimeData(), event->buttons(),
                    event->modifiers());
    QsciScintilla::dropEvent(&copy);
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(copy.isAccepted());
}

// ---------------------------------------------------------------------------
// Typing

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
    UserEdit edit(*this, EditKind::Typing);
    const CaretState caret = Caret();
    const bool single_caret =
        SendScintilla(SCI_GETSELECTIONS) == 1 && SendScintilla(SCI_GETSELECTIONEMPTY) != 0;
    const long line_end = LineEndPosition(LineOfPosition(caret.caret));
    if (single_caret && caret.caret == line_end && typed.count(QLatin1Char(' ')) == typed.size()) {
        // Spaces at the end of a line are not stored: the caret moves on in
        // virtual space, and the next character typed pads up to it.
        const long column = CaretColumn();
        const long limit = std::max(column, kLastCaretColumn);
        MoveCaretToColumn(LineOfPosition(caret.caret),
                          std::min<long>(column + typed.size(), limit));
        return;
    }
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
    QsciScintilla::keyPressEvent(&key);
}

// ---------------------------------------------------------------------------
// Undo and redo

void EditorPane::UndoEdit() {
    CloseImplicitEdit();
    if (!history_.CanUndo()) {
        return;
    }
    ApplyStep(history_.TakeUndo(), false);
}

void EditorPane::RedoEdit() {
    CloseImplicitEdit();
    if (!history_.CanRedo()) {
        return;
    }
    ApplyStep(history_.TakeRedo(), true);
}

void EditorPane::ApplyStep(const EditStep& step, bool forward) {
    {
        ProgramChange replay(*this);
        const auto apply = [this](const TextChange& change, bool insert) {
            const auto position = static_cast<unsigned long>(change.position);
            if (insert) {
                SendScintilla(SCI_SETTARGETRANGE, position, static_cast<long>(position));
                SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(change.bytes.size()),
                              change.bytes.data());
            } else {
                SendScintilla(SCI_DELETERANGE, position, static_cast<long>(change.bytes.size()));
            }
        };
        if (forward) {
            for (const TextChange& change : step.changes) {
                apply(change, change.kind == TextChange::Kind::Insert);
            }
        } else {
            for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
                apply(*it, it->kind == TextChange::Kind::Delete);
            }
        }
    }
    holds_no_line_ = false;
    SetCaret(forward ? step.after : step.before);
    SendScintilla(SCI_SCROLLCARET);
    UpdateLineNumberWidth(*this);
    emit changed();
}

// ---------------------------------------------------------------------------
// Recording

void EditorPane::BeginUserEdit(EditKind kind) {
    if (user_edit_depth_++ > 0) {
        return;
    }
    CloseImplicitEdit();
    FlushPendingAppends();
    touched_.Clear();
    edit_changed_document_ = false;
    history_.BeginStep(kind, Caret());
}

void EditorPane::EndUserEdit() {
    if (user_edit_depth_ > 1) {
        --user_edit_depth_;
        return;
    }
    FinishPendingInsert();
    // Trimming is still part of the edit: its deletions join the step.
    if (edit_changed_document_) {
        TrimTouchedLines();
    }
    user_edit_depth_ = 0;
    history_.EndStep(Caret());
    if (edit_changed_document_) {
        holds_no_line_ = false;
        UpdateLineNumberWidth(*this);
        emit changed();
    }
}

void EditorPane::CloseImplicitEdit() {
    if (!implicit_edit_open_) {
        return;
    }
    implicit_edit_open_ = false;
    FinishPendingInsert();
    history_.EndStep(Caret());
    history_.Seal();
    holds_no_line_ = false;
    UpdateLineNumberWidth(*this);
    emit changed();
}

void EditorPane::OnModified(int position, int type, int length) {
    if (program_change_depth_ > 0 || (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) == 0) {
        return;
    }
    FinishPendingInsert();
    if (user_edit_depth_ == 0 && !implicit_edit_open_) {
        // A change outside the pane's own commands (someone called the
        // component directly): a step of its own, closed once control
        // returns to the event loop.
        implicit_edit_open_ = true;
        touched_.Clear();
        history_.BeginStep(EditKind::Other, Caret());
        QMetaObject::invokeMethod(this, &EditorPane::CloseImplicitEdit, Qt::QueuedConnection);
    }
    edit_changed_document_ = true;
    if (type & SC_MOD_BEFOREINSERT) {
        // The announcement carries no text: it is read once it is in, at the
        // next change or at the end of the edit.
        pending_insert_ = {position, length};
        return;
    }
    std::string bytes(DocumentRange(position, length));
    touched_.NoteDelete(LineOfPosition(position), LineBreaksIn(bytes));
    history_.Record(
        {TextChange::Kind::Delete, static_cast<std::size_t>(position), std::move(bytes)});
}

void EditorPane::FinishPendingInsert() {
    if (pending_insert_.length <= 0) {
        return;
    }
    const PendingInsert insert = std::exchange(pending_insert_, {});
    std::string bytes(DocumentRange(insert.position, insert.length));
    touched_.NoteInsert(LineOfPosition(insert.position), LineBreaksIn(bytes));
    history_.Record(
        {TextChange::Kind::Insert, static_cast<std::size_t>(insert.position), std::move(bytes)});
}

// ---------------------------------------------------------------------------
// Trailing spaces

void EditorPane::TrimTouchedLines() {
    const long last_line = SendScintilla(SCI_GETLINECOUNT) - 1;
    const auto ranges = touched_.Ranges();
    touched_.Clear();
    // From the bottom up, so that trimming one line moves no line still to do.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        for (long line = std::min(range->second, last_line); line >= range->first; --line) {
            TrimTrailingSpaces(line);
        }
    }
}

void EditorPane::TrimTrailingSpaces(long line) {
    const long start = LineStartPosition(line);
    const long end = LineEndPosition(line);
    long keep = end;
    while (keep > start && static_cast<char>(SendScintilla(SCI_GETCHARAT, keep - 1)) == ' ') {
        --keep;
    }
    if (keep == end) {
        return;
    }
    // Selection ends behind the cut stay in the same column, in virtual space.
    struct Moved {
        long index;
        bool caret;
        long virtual_space;
    };
    std::vector<Moved> moved;
    const long selections = SendScintilla(SCI_GETSELECTIONS);
    for (long i = 0; i < selections; ++i) {
        const long caret = SendScintilla(SCI_GETSELECTIONNCARET, i);
        const long anchor = SendScintilla(SCI_GETSELECTIONNANCHOR, i);
        if (caret >= keep && caret <= end) {
            moved.push_back(
                {i, true, SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, i) + caret - keep});
        }
        if (anchor >= keep && anchor <= end) {
            moved.push_back(
                {i, false, SendScintilla(SCI_GETSELECTIONNANCHORVIRTUALSPACE, i) + anchor - keep});
        }
    }
    const bool rectangular = SendScintilla(SCI_SELECTIONISRECTANGLE) != 0;
    const long rect_caret = SendScintilla(SCI_GETRECTANGULARSELECTIONCARET);
    const long rect_caret_vs = SendScintilla(SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE);
    const long rect_anchor = SendScintilla(SCI_GETRECTANGULARSELECTIONANCHOR);
    const long rect_anchor_vs = SendScintilla(SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE);

    SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(keep), end - keep);

    if (rectangular) {
        const auto shifted = [keep, end](long position, long virtual_space, bool want_vs) {
            if (position < keep || position > end) {
                return want_vs ? virtual_space : position;
            }
            return want_vs ? virtual_space + position - keep : keep;
        };
        SendScintilla(SCI_SETRECTANGULARSELECTIONANCHOR,
                      shifted(rect_anchor, rect_anchor_vs, false));
        SendScintilla(SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE,
                      shifted(rect_anchor, rect_anchor_vs, true));
        SendScintilla(SCI_SETRECTANGULARSELECTIONCARET, shifted(rect_caret, rect_caret_vs, false));
        SendScintilla(SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE,
                      shifted(rect_caret, rect_caret_vs, true));
        return;
    }
    for (const Moved& m : moved) {
        if (m.caret) {
            SendScintilla(SCI_SETSELECTIONNCARET, m.index, keep);
            SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, m.index, m.virtual_space);
        } else {
            SendScintilla(SCI_SETSELECTIONNANCHOR, m.index, keep);
            SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, m.index, m.virtual_space);
        }
    }
}

// ---------------------------------------------------------------------------
// Document access

long EditorPane::DocumentLength() const {
    return SendScintilla(SCI_GETLENGTH);
}

long EditorPane::LineStartPosition(long line) const {
    return SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

long EditorPane::LineEndPosition(long line) const {
    return SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
}

long EditorPane::LineOfPosition(long position) const {
    return SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
}

std::string_view EditorPane::DocumentRange(long position, long length) const {
    if (length <= 0) {
        return {};
    }
    const auto* data = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), length));
    return std::string_view(data, static_cast<std::size_t>(length));
}

CaretState EditorPane::Caret() const {
    CaretState state;
    const long main = SendScintilla(SCI_GETMAINSELECTION);
    state.anchor = SendScintilla(SCI_GETSELECTIONNANCHOR, main);
    state.anchor_virtual = SendScintilla(SCI_GETSELECTIONNANCHORVIRTUALSPACE, main);
    state.caret = SendScintilla(SCI_GETSELECTIONNCARET, main);
    state.caret_virtual = SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
    return state;
}

void EditorPane::SetCaret(const CaretState& state) {
    const long length = DocumentLength();
    // An empty selection first: it also ends a column or line selection,
    // whose caret moves would follow other rules.
    SendScintilla(SCI_SETEMPTYSELECTION, std::min(state.caret, length));
    SendScintilla(SCI_SETSELECTIONNANCHOR, 0UL, std::min(state.anchor, length));
    SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0L, state.caret_virtual);
    SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0L, state.anchor_virtual);
    // Up and Down go on from this column.
    SendScintilla(SCI_CHOOSECARETX);
}

long EditorPane::CaretColumn() const {
    const CaretState state = Caret();
    return SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(state.caret)) +
           state.caret_virtual;
}

void EditorPane::MoveCaretToColumn(long line, long column) {
    const long position = SendScintilla(SCI_FINDCOLUMN, static_cast<unsigned long>(line), column);
    const long reached = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(position));
    CaretState state;
    state.caret = state.anchor = position;
    state.caret_virtual = state.anchor_virtual = std::max(0L, column - reached);
    SetCaret(state);
    SendScintilla(SCI_SCROLLCARET);
}

}  // namespace quotary
