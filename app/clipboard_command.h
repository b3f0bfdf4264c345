#pragma once
// quotary --to-declaration and --to-text: the clipboard converted in place,
// without the window.

namespace quotary {

// Makes the application object, without a window, and reads what Qt leaves
// of the command line; converts the clipboard, puts the result on it and
// tells the user; then keeps the result for other programs (the command
// itself may end first: background_run.h) until another program takes the
// clipboard or the time of --keep-for is up. X11's clipboard where DISPLAY
// is set, else Wayland's (wayland_clipboard.h).
// The settings file is read, never written. Returns the exit status: 0
// converted, 1 not, 2 a usage error.
int ConvertClipboard(int& argc, char** argv);

}  // namespace quotary
