#pragma once
// The conversions of the clipboard, as plain work on its text: the
// declaration that Generate makes of the text with the options the window
// remembers, and the text of a declaration, the way back. Each gives what
// the window's pane would hold: lines joined by LF, none after the last.

#include <optional>
#include <string>

#include "generator/output_options.h"
#include "settings/stored_settings.h"

namespace quotary {

struct ClipboardResult {
    bool converted = false;
    // What the user is told, the window's own message where it has one;
    // lines end with LF.
    std::string message;
    std::string text;  // for the clipboard, when converted
};

// `clipboard` is the clipboard's text, none when it holds no text. It is
// read as a loaded file is: a leading byte-order mark left out, a line break
// at the end adding no line.
ClipboardResult DeclarationOfClipboard(const std::optional<std::string>& clipboard,
                                       const StoredSettings& settings);
// The way back, a code standing for what it stands for where the program's
// strings hold `strings`.
ClipboardResult TextOfClipboard(const std::optional<std::string>& clipboard, StringKind strings);

}  // namespace quotary
