#pragma once
// The main window's texts that keep the program's own wording: its odd
// spellings, its German word and the blank before a long hint among them.
//
// These are the product's own texts and stand exactly as they are: do not
// "correct" their spelling, language or punctuation.

#include <array>
#include <string_view>

namespace quotary {

// The information messages of Reload.
inline constexpr std::string_view kMissingFileMessage =
    "No action to compleete:\r\nThe file [%s] doesn't exist...";
inline constexpr std::string_view kUtf16RefusedMessage =
    "No action to compleete:\r\nThe file [%s] cannot be loaded: %s";

// Hints: a short hint, "|", a long hint.
inline constexpr const char* kPasteHint =
    "Paste| Paste text from the clipboard in the current editor window";
inline constexpr const char* kOptionsHint = "Optionen|Show the options dialog";
inline constexpr const char* kQuickGenerateHint =
    "Quick Generate|Generate + copy the String to clipboard and finally, hide the "
    "application.";
inline constexpr const char* kPrefixHint = "Offset preceeding the string identifier";

// The build-as list's items, in the order of the forms.
inline constexpr std::array<const char*, 4> kBuildAsItems = {"Value", "Constant", "Intial. Var.",
                                                             "String only"};

}  // namespace quotary
