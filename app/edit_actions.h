#pragma once
// The standard Copy and Paste actions act on the focused control when it is
// an edit field or an editor pane; on any other control they are disabled.

class QWidget;

namespace quotary {

// Copy: enabled while the control has a selection.
bool CanCopyFrom(const QWidget* focused);
// Paste: enabled while the clipboard holds text and the control takes it.
bool CanPasteInto(const QWidget* focused);

// Put the control's selection on the clipboard / the clipboard's text in
// place of the control's selection. Nothing happens on any other control.
void CopyFrom(QWidget* focused);
void PasteInto(QWidget* focused);

}  // namespace quotary
