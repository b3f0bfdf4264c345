#pragma once
// The messages of the platform layer, in German as the program has always
// shown them, and as users and their scripts may match them.
//
// These are the product's own texts and stand exactly as they are: do not
// "correct" their spelling, language or punctuation.

#include <string_view>

namespace quotary {

inline constexpr std::string_view kFileOpenMessage = "Datei %s kann nicht geöffnet werden";
inline constexpr std::string_view kFileCreateMessage = "Datei %s kann nicht erstellt werden";
inline constexpr std::string_view kNotAnIntegerMessage = "'%s' ist kein gültiger Integerwert";
inline constexpr std::string_view kNotABooleanMessage = "'%s' ist kein gültiger boolescher Wert";

}  // namespace quotary
