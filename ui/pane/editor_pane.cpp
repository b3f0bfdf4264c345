#include "ui/pane/editor_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QMimeData>

#include "runtime/exceptions.h"
#include "runtime/file_io.h"

namespace quotary {

EditorPane::EditorPane(const PaneSettings& settings, QWidget* parent) : QsciScintilla(parent) {
    SendScintilla(SCI_SETCODEPAGE, SC_CP_UTF8);
    SendScintilla(SCI_SETEOLMODE, SC_EOL_LF);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    setPaper(settings.background);
    setTabWidth(settings.tab_width);
    setToolTip(settings.hint);
    connect(this, &QsciScintilla::textChanged, this, &EditorPane::changed);
}

void EditorPane::LoadFromFile(const std::string& path) {
    const std::string bytes = ReadFileBytes(path);
    SetDocumentText(LineList::FromFileBytes(bytes).Text());
}

std::string EditorPane::JoinedText() const {
    return Lines().Text();
}

LineList EditorPane::Lines() const {
    const_cast<EditorPane*>(this)->FlushPendingAppends();
    LineList lines;
    for (std::size_t i = 0; i < Count(); ++i) {
        lines.Append(Line(i));
    }
    return lines;
}

void EditorPane::SetLinesText(std::string_view text) {
    SetDocumentText(LineList::FromText(text).Text());
}

std::size_t EditorPane::Count() const {
    if (holds_no_line_) {
        return pending_count_;
    }
    return static_cast<std::size_t>(SendScintilla(SCI_GETLINECOUNT)) + pending_count_;
}

std::string EditorPane::Line(std::size_t index) const {
    const_cast<EditorPane*>(this)->FlushPendingAppends();
    if (index >= Count()) {
        return {};
    }
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(index));
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(index));
    const char* text = static_cast<const char*>(reinterpret_cast<void*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start)));
    return std::string(text, static_cast<std::size_t>(end - start));
}

void EditorPane::ClearLines() {
    pending_appends_.clear();
    pending_count_ = 0;
    SendScintilla(SCI_CLEARALL);
    holds_no_line_ = true;
}

void EditorPane::AppendLine(std::string_view line) {
    if (Count() > 0) {
        pending_appends_ += '\n';
    }
    pending_appends_.append(line);
    ++pending_count_;
    if (update_count_ == 0) {
        FlushPendingAppends();
    }
}

void EditorPane::BeginUpdate() {
    ++update_count_;
}

void EditorPane::EndUpdate() {
    if (update_count_ > 0 && --update_count_ == 0) {
        FlushPendingAppends();
    }
}

void EditorPane::SelectAllText() {
    selectAll(true);
}

void EditorPane::CopySelection() {
    if (!hasSelectedText()) {
        return;
    }
    copy();
}

void EditorPane::PasteClipboard() {
    paste();
}

void EditorPane::FocusPane() {
    setFocus(Qt::OtherFocusReason);
}

bool EditorPane::CanCopy() const {
    return hasSelectedText();
}

bool EditorPane::CanPaste() const {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

void EditorPane::focusInEvent(QFocusEvent* event) {
    QsciScintilla::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason) {
        emit entered();
    }
}

void EditorPane::SetDocumentText(const std::string& joined) {
    // The line list's joined text ends every line with CR LF; the document
    // keeps LF between lines only.
    std::string text;
    text.reserve(joined.size());
    for (char c : joined) {
        if (c != '\r') {
            text += c;
        }
    }
    if (!text.empty()) {
        text.pop_back();
    }
    ClearLines();
    holds_no_line_ = joined.empty();
    SendScintilla(SCI_SETTEXT, text.c_str());
}

void EditorPane::FlushPendingAppends() {
    if (pending_count_ == 0) {
        return;
    }
    holds_no_line_ = false;
    pending_count_ = 0;
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(pending_appends_.size()),
                  pending_appends_.data());
    pending_appends_.clear();
}

}  // namespace quotary
