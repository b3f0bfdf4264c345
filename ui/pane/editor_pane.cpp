#include "ui/pane/editor_pane.h"

#include <Qsci/qscicommandset.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "runtime/file_io.h"
#include "runtime/text.h"
#include "runtime/wide_text.h"
#include "ui/pane/bookmarks.h"
#include "ui/pane/caret_column_limit.h"
#include "ui/pane/component_access.h"
#include "ui/pane/document_text.h"
#include "ui/pane/drag_and_drop.h"
#include "ui/pane/edit_recorder.h"
#include "ui/pane/editor_commands.h"
#include "ui/pane/focus_entry.h"
#include "ui/pane/indentation.h"
#include "ui/pane/pane_appearance.h"
#include "ui/pane/pane_line_writer.h"
#include "ui/pane/scroll_hint.h"
#include "ui/pane/text_change_announcer.h"
#include "ui/pane/trailing_space_trimmer.h"

namespace quotary {

namespace {

// What the pane asks of the component, whatever its settings.
void ConfigureComponent(QsciScintilla& component) {
    component.setUtf8(true);
    component.SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, QsciScintillaBase::SC_EOL_LF);
    // Undo lives in the pane's edit recorder (edit_recorder.h says why).
    component.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
    component.SendScintilla(
        QsciScintillaBase::SCI_SETVIRTUALSPACEOPTIONS,
        QsciScintillaBase::SCVS_USERACCESSIBLE | QsciScintillaBase::SCVS_RECTANGULARSELECTION);
    component.SendScintilla(QsciScintillaBase::SCI_SETMULTIPLESELECTION, 0L);
    component.SendScintilla(QsciScintillaBase::SCI_SETADDITIONALSELECTIONTYPING, 1L);
    component.SendScintilla(QsciScintillaBase::SCI_SETPASTECONVERTENDINGS, 1L);
    // The key map is ours alone (key_map.cpp); the component binds nothing.
    component.standardCommands()->clearKeys();
    component.standardCommands()->clearAlternateKeys();
    component.SendScintilla(QsciScintillaBase::SCI_CLEARALLCMDKEYS);
    component.setContextMenuPolicy(Qt::NoContextMenu);
    component.setAutoIndent(false);
    component.setBraceMatching(QsciScintilla::NoBraceMatch);
    component.setAutoCompletionSource(QsciScintilla::AcsNone);
    component.setCallTipsStyle(QsciScintilla::CallTipsNone);
}

// Begin update and End update around a program change, also when it fails.
class UpdateBracket {
public:
    explicit UpdateBracket(EditorPane& pane) : pane_(pane) { pane_.BeginUpdate(); }
    ~UpdateBracket() { pane_.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    EditorPane& pane_;
};

}  // namespace

EditorPane::EditorPane(const PaneSettings& settings, QWidget* parent)
    : QsciScintilla(parent), settings_(settings), clipboard_(SystemPaneClipboard()) {
    ConfigureComponent(*this);
    ApplyPaneAppearance(*this, settings_);

    // What the pane does besides holding lines.
    recorder_ = new EditRecorder(*this);
    column_limit_ = new CaretColumnLimit(*this);
    trimmer_ = new TrailingSpaceTrimmer(*this, *column_limit_);
    selection_ = new SelectionModes(*this);
    bookmarks_ = new Bookmarks(*this);
    indentation_ = new Indentation(*this);
    drag_and_drop_ = new DragAndDrop(*this, *recorder_);
    focus_entry_ = new FocusEntry(*this);
    new ScrollHint(*this);
    announcer_ = new TextChangeAnnouncer(*this);
    commands_ = std::make_unique<const CommandTarget>(
        CommandTarget{*this, *recorder_, *selection_, *column_limit_, *bookmarks_, *indentation_,
                      [this](bool next) { focusNextPrevChild(next); }});

    connect(recorder_, &EditRecorder::UserEditBeginning, this, &EditorPane::FlushPendingAppends);
    connect(recorder_, &EditRecorder::UserEditClosing, trimmer_, &TrailingSpaceTrimmer::TrimLines);
    connect(recorder_, &EditRecorder::Edited, this, &EditorPane::OnEdited);
    connect(focus_entry_, &FocusEntry::Entered, this, &EditorPane::entered);
}

EditorPane::~EditorPane() = default;

void EditorPane::SetClipboard(std::unique_ptr<PaneClipboard> clipboard) {
    clipboard_ = std::move(clipboard);
}

void EditorPane::OnEdited() {
    holds_no_line_ = false;
    UpdateLineNumberWidth(*this);
    emit changed();
}

// ---------------------------------------------------------------------------
// Line-list operations (program changes)

void EditorPane::LoadFromFile(const std::string& path, WorkProgress& progress) {
    LoadFromFiles({path}, progress);
}

void EditorPane::LoadFromFiles(const std::vector<std::string>& paths, WorkProgress& progress) {
    // Read first: when a file cannot be opened, nothing has changed yet.
    // Reading is the first part of the work, splitting and handing the
    // lines to the component the rest.
    constexpr double kReadShare = 0.3;
    std::string bytes;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const double share = kReadShare / static_cast<double>(paths.size());
        WorkStage reading(progress, share * static_cast<double>(i),
                          share * static_cast<double>(i + 1));
        if (i == 0) {
            bytes = ReadFileBytes(paths[i], reading);
        } else {
            bytes += ReadFileBytes(paths[i], reading);
        }
    }
    if (StartsWithWideByteOrderMark(bytes)) {
        bytes = WideTextToUtf8(bytes);
    }
    DropByteOrderMark(bytes);
    WorkStage feeding(progress, kReadShare, 1);
    const std::size_t size = bytes.size();
    // The document is never longer than the file: line breaks only shrink.
    ReplaceDocument(size, [&](const PieceSink& append) {
        return FileBytesToDocument(bytes, progress.PieceSize(),
                                   [&](std::string_view piece, std::size_t read) {
                                       append(piece);
                                       feeding.Reached(read, size);
                                   });
    });
}

std::string EditorPane::JoinedText() const {
    const_cast<EditorPane*>(this)->FlushPendingAppends();
    return DocumentToJoinedText(DocumentRange(*this, 0, DocumentLength(*this)), Count());
}

std::size_t EditorPane::JoinedTextSize() const {
    const std::size_t count = Count();
    if (count == 0) {
        return 0;
    }
    // The document joins the lines with one LF each and, once flushed, ends
    // with the pending appends; the joined text has CR LF after every line.
    const std::size_t document =
        static_cast<std::size_t>(DocumentLength(*this)) + pending_appends_.size();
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
    const std::string_view document = DocumentRange(*this, 0, DocumentLength(*this));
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
    ReplaceDocument(document.bytes.size(), [&](const PieceSink& append) {
        append(document.bytes);
        return document.line_count;
    });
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
    ReplaceDocument(document.bytes.size(), [&](const PieceSink& append) {
        append(document.bytes);
        return document.line_count;
    });
}

void EditorPane::WriteLines(std::size_t expected_size,
                            const std::function<void(PaneLineWriter&)>& write) {
    ReplaceDocument(expected_size, [&](const PieceSink& append) {
        PaneLineWriter writer(append);
        write(writer);
        writer.Flush();
        return writer.Lines();
    });
}

void EditorPane::ReplaceAllAsEdit(std::string text, WorkProgress& progress) {
    TextToDocumentInPlace(text);
    // The edit changes every line, so its lines keep no trailing spaces, as
    // for every edit of the user's.
    TrimTrailingSpaces(text);
    FlushPendingAppends();
    const CaretState before = Caret(*this);
    std::string removed(DocumentRange(*this, 0, DocumentLength(*this)));
    // The new text comes as a new document, which takes the old one's place
    // once it is whole; the undo step tells what went and what came.
    const std::size_t size = text.size();
    UpdateBracket bracket(*this);
    SwapInDocument(size, [&](const PieceSink& append) {
        const std::size_t piece = std::max<std::size_t>(progress.PieceSize(), 1);
        for (std::size_t at = 0; at < size; at += piece) {
            append(std::string_view(text).substr(at, piece));
            progress.Reached(std::min(at + piece, size), size);
        }
        return std::size_t{1};
    });
    pending_appends_.clear();
    pending_count_ = 0;
    SendScintilla(SCI_GOTOPOS, 0L);
    recorder_->RecordReplacement(std::move(removed), std::move(text), before, Caret(*this));
}

std::string_view EditorPane::DocumentBytes() const {
    const_cast<EditorPane*>(this)->FlushPendingAppends();
    return DocumentRange(*this, 0, DocumentLength(*this));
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
    const long start = LineStartPosition(*this, line);
    return std::string(DocumentRange(*this, start, LineEndPosition(*this, line) - start));
}

void EditorPane::ClearLines() {
    const bool held_lines = Count() > 0;
    pending_appends_.clear();
    pending_count_ = 0;
    {
        EditRecorder::ProgramChange change(*recorder_);
        SendScintilla(SCI_CLEARALL);
        bookmarks_->RemoveAll();
    }
    holds_no_line_ = true;
    if (held_lines) {
        recorder_->Clear();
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

void EditorPane::ReplaceDocument(std::size_t expected_size, const DocumentFill& fill) {
    UpdateBracket bracket(*this);
    const bool held_lines = Count() > 0;
    const std::size_t line_count = SwapInDocument(expected_size, fill);
    // What clearing the lines does, now that the new ones are in.
    pending_appends_.clear();
    pending_count_ = 0;
    holds_no_line_ = line_count == 0;
    if (held_lines) {
        recorder_->Clear();
        ResetView();
    }
    if (update_count_ == 0) {
        UpdateLineNumberWidth(*this);
    }
}

std::size_t EditorPane::SwapInDocument(std::size_t expected_size, const DocumentFill& fill) {
    // The new lines go into a fresh document while the old one stays as it
    // was: should the filling fail on the way (memory running out, inside
    // the component too, or the work cancelled), the pane takes the old one
    // back, with its caret, and nothing has changed.
    std::optional<QsciDocument> previous(this->document());
    const DocumentSettings document_settings = DocumentSettingsOf(*this);
    const CaretState caret = Caret(*this);
    const long first_visible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long x_offset = SendScintilla(SCI_GETXOFFSET);
    std::size_t line_count = 0;
    {
        EditRecorder::ProgramChange change(*recorder_);
        announcer_->AnnounceAllRemoved();
        setDocument(QsciDocument());
        try {
            ApplyDocumentSettings(*this, document_settings);
            if (expected_size > 0) {
                SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(expected_size + 1));
            }
            line_count = fill([this](std::string_view piece) {
                SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(piece.size()), piece.data());
            });
        } catch (...) {
            setDocument(*previous);
            // Put aside, the old document was given a reference of its own,
            // which nothing would give back once it is shown again: without
            // this, it would outlive the pane.
            previous.reset();
            SendScintilla(SCI_RELEASEDOCUMENT, 0UL, SendScintillaPtrResult(SCI_GETDOCPOINTER));
            announcer_->AnnounceAllInserted();
            SetCaret(*this, caret);
            SendScintilla(SCI_SETFIRSTVISIBLELINE, first_visible);
            SendScintilla(SCI_SETXOFFSET, x_offset);
            throw;
        }
    }
    return line_count;
}

void EditorPane::FlushPendingAppends() {
    if (pending_count_ == 0) {
        return;
    }
    {
        EditRecorder::ProgramChange change(*recorder_);
        SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(DocumentLength(*this)) +
                                        pending_appends_.size() + 1);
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
// Commands, undo, selection modes, bookmarks

void EditorPane::ExecuteCommand(EditorCommand command) {
    RunEditorCommand(command, *commands_);
}

bool EditorPane::CanUndoEdit() const {
    return recorder_->CanUndo();
}

bool EditorPane::CanRedoEdit() const {
    return recorder_->CanRedo();
}

void EditorPane::UndoEdit() {
    recorder_->Undo();
}

void EditorPane::RedoEdit() {
    recorder_->Redo();
}

EditorPane::SelectionMode EditorPane::CurrentSelectionMode() const {
    return selection_->Mode();
}

bool EditorPane::OverwriteMode() const {
    return SendScintilla(SCI_GETOVERTYPE) != 0;
}

long EditorPane::BookmarkLine(int number) const {
    return bookmarks_->Line(number);
}

}  // namespace quotary
