#pragma once
// Conversions between text and numbers or Booleans, with their exact rules.
//
// Integers: spaces (code 32 only) may lead; then either an optional sign and
// decimal digits within the 32-bit range, or, with no sign, one of the
// hexadecimal prefixes "$", "x", "X", "0x", "0X" and at most eight significant
// hexadecimal digits taken as a 32-bit pattern. Nothing may follow the digits.
//
// Booleans: a text that reads as a decimal number is True when the number is
// not zero; otherwise "True" or "False" in any letter case, with no blanks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quotary {

std::string IntToStr(std::int32_t value);
std::string BoolToStr(bool value);  // "True" or "False"

std::optional<std::int32_t> TryStrToInt(std::string_view text);
// Raises EConvertError "'%s' ist kein gültiger Integerwert".
std::int32_t StrToInt(std::string_view text);
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);

std::optional<bool> TryStrToBool(std::string_view text);
// Raises EConvertError "'%s' ist kein gültiger boolescher Wert".
bool StrToBool(std::string_view text);
bool StrToBoolDef(std::string_view text, bool fallback);

// The decimal separator of the user's locale, used when a Boolean is read as a
// number. "." unless the process has taken its locale from the environment.
char DecimalSeparator();

}  // namespace quotary
