#pragma once
// The program's names.

#include <string_view>

namespace quotary {

// Names the task-bar entry, captions the general error display and is the
// program name the About box shows.
inline constexpr std::string_view kApplicationTitle = "Quotary 1.1";

// The main window's caption.
inline constexpr std::string_view kMainWindowCaption = "Dromvale Quotary 1.1";

}  // namespace quotary
