#pragma once
// Whether a clipboard manager runs on the X11 display: one that owns the
// CLIPBOARD_MANAGER selection takes over a program's clipboard content as
// the program ends (Qt asks it to, with SAVE_TARGETS, when its clipboard
// goes), so that the program need not stay to serve the content.

namespace quotary {

// False on any other platform than X11, and without a display.
bool ClipboardManagerRuns();

}  // namespace quotary
