#pragma once
// The Wayland clipboard for a program without a window: the core protocol
// lets only a client with keyboard focus read or set it, so wl-clipboard's
// tools, which use the compositor's data-control protocol where it has one,
// do it. wl-copy stays in the background and serves the text until another
// program takes the clipboard.

#include <optional>
#include <string>

namespace quotary {

// Puts the bytes on the clipboard as plain UTF-8 text, as they are; the
// message that tells why it failed, or none.
std::optional<std::string> WriteWaylandClipboard(const std::string& bytes, int seconds);

}  // namespace quotary
