#pragma once
// String formatting with exactly one text argument (argument number 0).
//
// A conversion is "%" [index ":"] ["-"] [width] ["." precision] letter, where
// index, width and precision are decimal digits and width or precision may be
// "*" (which takes the next argument as a number: a text is no number, so it
// counts as 0 and uses the argument up). "%%" gives "%". Only the letter s
// (either case) is valid; a "%" or an unfinished conversion at the very end is
// dropped.

#include <string>
#include <string_view>

namespace quotary {

// Raises EConvertError with
//   "Format '%s' ungültig oder nicht kompatibel mit Argument" for a bad letter,
//   "Kein Argument für Format '%s'" when the argument is used up,
// naming the faulty conversion from its "%" to its letter (at most 31 bytes).
std::string Format(std::string_view tmpl, std::string_view arg);

// Widths beyond this are refused as invalid: they would only ever come from a
// typing slip and would pad the result to megabytes.
inline constexpr int kMaxFormatWidth = 1 << 20;

}  // namespace quotary
