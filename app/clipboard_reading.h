#pragma once
// The clipboard's text as the bytes its owner hands over, read without Qt,
// whose clipboard turns bytes that are not UTF-8 into U+FFFD: on X11 (and
// Xwayland) through the X protocol, on Wayland through wl-paste.

#include <string>

namespace quotary {

struct ClipboardReading {
    enum class Outcome {
        Text,      // `bytes` holds it
        NoText,    // nobody owns the clipboard, or it holds no text
        NoAnswer,  // the owner did not hand anything over in time
        Failed,    // the display or the tool failed; `bytes` says how
    };
    Outcome outcome = Outcome::NoText;
    std::string bytes;
};

// Whether DISPLAY names an X11 display that takes a connection.
bool X11DisplayAnswers();

// The X11 display of DISPLAY; each request waits at most `seconds`.
ClipboardReading ReadX11Clipboard(int seconds);

// The Wayland display of WAYLAND_DISPLAY, through wl-paste.
ClipboardReading ReadWaylandClipboard(int seconds);

}  // namespace quotary
