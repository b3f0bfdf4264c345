#pragma once
// The editor pane used for both the input and the output text: a code editor
// that keeps every byte of its lines and offers the line-list operations the
// window works with.
//
// Operations named after the line list (LoadFromFile ... EndUpdate) are
// program changes: they record no undo step and emit no changed().
//
// The pane keeps its own undo lists and key map, so use its operations rather
// than the component's text functions; rely on changed(), not on the
// component's textChanged() and linesChanged() (see edit_recorder.cpp).
//
// What the pane does besides holding lines, it does through small behaviours
// attached in its constructor (editor_pane.cpp); its event handlers hand each
// event to them.

#include <Qsci/qsciscintilla.h>

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/line_list.h"
#include "runtime/work_progress.h"
#include "ui/pane/key_map.h"
#include "ui/pane/pane_clipboard.h"
#include "ui/pane/pane_settings.h"
#include "ui/pane/selection_modes.h"

namespace quotary {

class Bookmarks;
class CaretColumnLimit;
class DragAndDrop;
class EditRecorder;
class FocusEntry;
class Indentation;
class PaneLineWriter;
class TextChangeAnnouncer;
class TrailingSpaceTrimmer;
struct CommandTarget;

class EditorPane : public QsciScintilla {
    Q_OBJECT

public:
    explicit EditorPane(const PaneSettings& settings, QWidget* parent = nullptr);
    ~EditorPane() override;

    // Replaces the lines by the file's lines; raises EFOpenError
    // "Datei %s kann nicht geöffnet werden" and changes nothing on failure.
    // A text that starts with a UTF-16 or UTF-32 byte-order mark is turned
    // into UTF-8 before it is split; one without a UTF-8 form raises
    // EWideTextError.
    // The file is read and handed to the component in pieces of the
    // progress's size, which hears of each; should it raise, the pane keeps
    // its lines.
    void LoadFromFile(const std::string& path, WorkProgress& progress = Unwatched());
    // The same for the files' bytes one after another, as cat joins them: a
    // byte order mark counts only at the very start.
    void LoadFromFiles(const std::vector<std::string>& paths, WorkProgress& progress = Unwatched());
    // Every line followed by CR LF; empty exactly when the pane holds no line.
    std::string JoinedText() const;
    // Its length, without building it: the character count asks for it on
    // every keystroke, whatever the size of the text.
    std::size_t JoinedTextSize() const;
    LineList Lines() const;
    void SetLinesText(std::string_view text);
    // Replaces the lines by these, each added as AppendLine adds it; all or
    // nothing: should memory run out, the pane keeps its lines.
    void SetLines(const LineList& lines);
    // Replaces the lines by those that `write` writes to the writer it is
    // given, which go straight into a new document (pane_line_writer.h);
    // room for `expected_size` bytes is made at once. All or nothing: should
    // `write` raise (memory running out, the work cancelled), the pane keeps
    // its lines.
    void WriteLines(std::size_t expected_size, const std::function<void(PaneLineWriter&)>& write);
    // The lines joined by LF, as the component holds them, read in place:
    // valid until the pane changes. Count() tells an empty pane from one
    // empty line, which both give the empty text.
    std::string_view DocumentBytes() const;
    std::size_t Count() const;
    std::string Line(std::size_t index) const;  // out of range: empty
    void ClearLines();
    // Adds one line; a line holding line breaks adds the lines it holds, so
    // that no CR ever reaches the document.
    void AppendLine(std::string_view line);
    void BeginUpdate();
    void EndUpdate();

    void SelectAllText();
    void CopySelection();  // raises Exception "Clipboard copy operation failed"
    void PasteClipboard();
    // Replaces all the lines by the text's lines (split as setting the text
    // splits them) as the user's edit: one undo step, changed() follows.
    // The text goes to the component in pieces of the progress's size, which
    // hears of each; should it raise, the pane keeps its lines and its undo
    // lists.
    void ReplaceAllAsEdit(std::string text, WorkProgress& progress = Unwatched());
    void FocusPane();

    // Enabled state of the standard copy and paste actions while focused.
    bool CanCopy() const;
    bool CanPaste() const;

    // Runs one command of the key map, as its key would.
    void ExecuteCommand(EditorCommand command);
    // Types text at the caret as the keyboard would; characters below code
    // 32 and 127 are ignored.
    void TypeText(const QString& text);

    bool CanUndoEdit() const;
    bool CanRedoEdit() const;
    void UndoEdit();
    void RedoEdit();

    using SelectionMode = quotary::SelectionMode;
    SelectionMode CurrentSelectionMode() const;
    bool OverwriteMode() const;
    // The line that holds bookmark 0..9, or -1.
    long BookmarkLine(int number) const;

    // For tests: a clipboard that can refuse the text.
    void SetClipboard(std::unique_ptr<PaneClipboard> clipboard);

    // The component's own editing slots, kept in step with the pane's undo
    // lists and byte rules.
    void undo() override { UndoEdit(); }
    void redo() override { RedoEdit(); }
    void copy() override { CopySelection(); }
    void cut() override { ExecuteCommand(EditorCommand::ecCut); }
    void paste() override { PasteClipboard(); }
    void selectAll(bool select = true) override;

signals:
    void changed();  // after each change by the user's editing
    void entered();  // focus came from another control

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;

private:
    // Puts a new document in place of the current one: `fill` hands it its
    // text in pieces through the sink it is given, and returns the number of
    // lines; room for `expected_size` bytes is made first.
    using PieceSink = std::function<void(std::string_view)>;
    using DocumentFill = std::function<std::size_t(const PieceSink&)>;
    void ReplaceDocument(std::size_t expected_size, const DocumentFill& fill);
    // Only the swap, all or nothing, which keeps the undo lists; returns the
    // number of lines.
    std::size_t SwapInDocument(std::size_t expected_size, const DocumentFill& fill);
    void FlushPendingAppends();
    void ResetView();
    // After the user's edit, undo or redo changed the document.
    void OnEdited();
    std::string SelectedBytes() const;

    PaneSettings settings_;
    std::unique_ptr<PaneClipboard> clipboard_;

    // The behaviours, children of the pane.
    EditRecorder* recorder_ = nullptr;
    CaretColumnLimit* column_limit_ = nullptr;
    TrailingSpaceTrimmer* trimmer_ = nullptr;
    SelectionModes* selection_ = nullptr;
    Bookmarks* bookmarks_ = nullptr;
    Indentation* indentation_ = nullptr;
    DragAndDrop* drag_and_drop_ = nullptr;
    FocusEntry* focus_entry_ = nullptr;
    TextChangeAnnouncer* announcer_ = nullptr;
    std::unique_ptr<const CommandTarget> commands_;

    // Scintilla always holds at least one line; this tells an empty list
    // apart from a list of one empty line.
    bool holds_no_line_ = true;
    int update_count_ = 0;
    std::string pending_appends_;
    std::size_t pending_count_ = 0;
};

}  // namespace quotary
