#pragma once
// The value a generated declaration's string must hold: the text's, as the
// output options shape it, and then as a compiler setup's strings hold it.

#include <optional>
#include <string>
#include <string_view>

#include "generator/output_options.h"
#include "runtime/line_list.h"
#include "tests/compile/compiler_setup.h"

namespace quotary::testing {

// Every line without its trailing spaces and tabs (any other byte there
// stays), each tab as eight spaces or kept as a tab, the lines joined by the
// line break the options name (sLineBreak and LineEnding are LF where these
// programs run), none after the last.
std::string TextValue(const LineList& text, const OutputOptions& options);

// What a program compiled in a setup writes for a string whose value is
// `bytes`, written with its non-ASCII characters as `escape` says and, when
// as codes, for the kind of strings the setup's hold: the string's bytes where
// String is an AnsiString, its UTF-8 where it is UTF-16. Nothing where the
// setup's strings have no value for it: bytes that are no UTF-8, as they
// are, in a UTF-8 source.
std::optional<std::string> HeldValue(std::string_view bytes, EscapeStyle escape,
                                     SourceReading reading);

// The text the way back reads, for the kind of strings `strings`, from a
// declaration of the value `bytes` written with `escape` for that kind: the
// value, but that for UTF-16 strings a code is the character of its number,
// so that a byte that is no UTF-8, written #$00hh, comes back as the UTF-8 of
// U+00hh, as a UTF-16 program holds it.
std::string ReadBackValue(std::string_view bytes, EscapeStyle escape, StringKind strings);

// The UTF-8 form of a code point.
std::string Utf8Of(char32_t code);

}  // namespace quotary::testing
