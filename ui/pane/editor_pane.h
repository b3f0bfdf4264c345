#pragma once
// The editor pane used for both the input and the output text: a code editor
// that keeps every byte of its lines and offers the line-list operations the
// window works with.
//
// Operations named after the line list (LoadFromFile ... EndUpdate) are
// program changes: they record no undo step and emit no changed().

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QString>
#include <string>
#include <string_view>

#include "runtime/line_list.h"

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

    // Replaces the lines by the file's lines; raises EFOpenError
    // "Datei %s kann nicht geöffnet werden" and changes nothing on failure.
    void LoadFromFile(const std::string& path);
    // Every line followed by CR LF; empty exactly when the pane holds no line.
    std::string JoinedText() const;
    LineList Lines() const;
    void SetLinesText(std::string_view text);
    std::size_t Count() const;
    std::string Line(std::size_t index) const;  // out of range: empty
    void ClearLines();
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

signals:
    void changed();  // after each change by the user's editing
    void entered();  // focus came from another control

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void SetDocumentText(const std::string& text);
    void FlushPendingAppends();

    // Scintilla always holds at least one line; this tells an empty list
    // apart from a list of one empty line.
    bool holds_no_line_ = true;
    int update_count_ = 0;
    std::string pending_appends_;
    std::size_t pending_count_ = 0;
};

}  // namespace quotary
