#pragma once
// The editor pane used for both the input and the output text: a code editor
// that keeps every byte of its lines and offers the line-list operations the
// window works with.
//
// Operations named after the line list (LoadFromFile ... EndUpdate) are
// program changes: they record no undo step and emit no changed().
//
// The pane keeps its own undo lists and key map, so use its operations rather
// than the component's text functions; the component's textChanged() and
// linesChanged() signals are not emitted (see the constructor), changed() is.

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QString>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/line_list.h"
#include "ui/pane/edit_history.h"
#include "ui/pane/key_map.h"
#include "ui/pane/pane_clipboard.h"
#include "ui/pane/touched_lines.h"

namespace quotary {

// What differs between the two panes.
struct PaneSettings {
    enum class Highlighting { PlainText, Pascal };
    QColor background;
    Highlighting highlighting = Highlighting::PlainText;
    int tab_width = 8;
    QString hint;
};

PaneSettings InputPaneSettings();   // memoOriginalFile
PaneSettings OutputPaneSettings();  // memoNewString

class EditorPane : public QsciScintilla {
    Q_OBJECT

public:
    explicit EditorPane(const PaneSettings& settings, QWidget* parent = nullptr);
    ~EditorPane() override;

    // Replaces the lines by the file's lines; raises EFOpenError
    // "Datei %s kann nicht geöffnet werden" and changes nothing on failure.
    void LoadFromFile(const std::string& path);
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
    void FocusPane();

    // Enabled state of the standard copy and paste actions while focused.
    bool CanCopy() const;
    bool CanPaste() const;

    // Runs one command of the key map, as its key would.
    void ExecuteCommand(EditorCommand command);
    // Types text at the caret as the keyboard would; characters below code
    // 32 and 127 are ignored.
    void TypeText(const QString& text);

    bool CanUndoEdit() const { return history_.CanUndo(); }
    bool CanRedoEdit() const { return history_.CanRedo(); }
    void UndoEdit();
    void RedoEdit();

    enum class SelectionMode { Normal, Column, Line };
    SelectionMode CurrentSelectionMode() const { return selection_mode_; }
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
    class UserEdit;
    class ProgramChange;
    class UpdateBracket;

    // Document access, in raw bytes.
    long DocumentLength() const;
    long LineStartPosition(long line) const;
    long LineEndPosition(long line) const;
    long LineOfPosition(long position) const;
    std::string_view DocumentRange(long position, long length) const;
    CaretState Caret() const;
    void SetCaret(const CaretState& state);
    long CaretColumn() const;  // visual column of the caret, virtual space included
    void MoveCaretToColumn(long line, long column);

    bool DraggedFromOtherPane(const QDropEvent& event) const;

    void ReplaceDocument(const std::string& document, std::size_t line_count);
    void FlushPendingAppends();
    void ResetView();

    // Recording of the user's edits (see UserEdit).
    void OnModified(int position, int type, int length);
    void FinishPendingInsert();
    void BeginUserEdit(EditKind kind);
    void EndUserEdit();
    void CloseImplicitEdit();
    void TrimTouchedLines();
    void TrimTrailingSpaces(long line);
    void ApplyStep(const EditStep& step, bool forward);

    // Commands that the component lacks or means differently.
    void Move(int plain_message, int extend_message, bool extend);
    void MoveToPageEdge(bool top, bool extend);
    // The selection as the user made it, before the component widened it to
    // whole lines; and placing one in the current selection mode.
    CaretState LogicalSelection() const;
    void PlaceSelection(const CaretState& selection);
    void DeleteLastChar();
    void DeleteLine();
    void BreakLine(bool caret_follows);
    long AutoIndentation(long line) const;
    void IndentBlock(bool indent);
    void GotoBookmark(int number);
    void ToggleBookmark(int number);
    void SetSelectionMode(SelectionMode mode);
    void MatchBracket();
    void ToggleOverwrite();
    void CutSelection();
    std::string SelectedBytes() const;

    PaneSettings settings_;
    EditHistory history_;
    TouchedLines touched_;
    std::unique_ptr<PaneClipboard> clipboard_;

    // Scintilla always holds at least one line; this tells an empty list
    // apart from a list of one empty line.
    bool holds_no_line_ = true;
    int update_count_ = 0;
    std::string pending_appends_;
    std::size_t pending_count_ = 0;

    int user_edit_depth_ = 0;
    bool implicit_edit_open_ = false;
    int program_change_depth_ = 0;
    bool edit_changed_document_ = false;
    struct PendingInsert {
        long position = 0;
        long length = 0;
    };
    PendingInsert pending_insert_;

    // The pane had the focus when its window was last left.
    bool focus_left_with_window_ = false;

    SelectionMode selection_mode_ = SelectionMode::Normal;
    CaretState line_selection_;
    std::array<long, 10> bookmark_columns_{};
};

}  // namespace quotary
