#pragma once
// The ways Free Pascal is asked to compile a program of declarations: a
// language mode, directives at the program's head, and what the program's
// strings then make of a literal's bytes and of its codes.

#include <span>
#include <string>
#include <string_view>

#include "generator/output_options.h"
#include "tests/compile/free_pascal.h"

namespace quotary::testing {

// How a program reads its literals.
// Bytes: String is an AnsiString. A literal's bytes are the string's bytes; a
// code up to 255 is that byte, any other code '?'.
// Latin1: String is UTF-16 and the source names no code page. Each byte of a
// literal is the code point of its value; a code is a code point.
// Utf8: String is UTF-16 and the source is UTF-8. A literal's bytes must be
// UTF-8; a code is a code point, but one from 128 to 255 written with fewer
// than four digits counts as a byte of UTF-8.
enum class SourceReading { Bytes, Latin1, Utf8 };

struct CompilerSetup {
    PascalMode mode;
    std::string_view directives;  // at the program's head
    SourceReading reading;

    bool Utf16() const { return reading != SourceReading::Bytes; }
    // The kind of strings that a declaration's codes must be written for to
    // go here.
    StringKind Strings() const { return Utf16() ? StringKind::Utf16 : StringKind::Utf8; }
    // As reports name it: "-Mobjfpc {$modeswitch unicodestrings}".
    std::string Name() const;
};

inline constexpr CompilerSetup kDelphi{PascalMode::Delphi, "", SourceReading::Bytes};
inline constexpr CompilerSetup kObjFpc{PascalMode::ObjFpc, "", SourceReading::Bytes};
inline constexpr CompilerSetup kObjFpcUnicodeStrings{
    PascalMode::ObjFpc, "{$modeswitch unicodestrings}", SourceReading::Latin1};
inline constexpr CompilerSetup kObjFpcUnicodeStringsUtf8{
    PascalMode::ObjFpc, "{$modeswitch unicodestrings}{$codepage utf8}", SourceReading::Utf8};
inline constexpr CompilerSetup kDelphiUnicode{PascalMode::DelphiUnicode, "", SourceReading::Utf8};
inline constexpr CompilerSetup kDelphiUnicodeUtf8{PascalMode::DelphiUnicode, "{$codepage utf8}",
                                                  SourceReading::Utf8};

// The setups whose strings hold each kind, where a declaration written for
// it goes: for UTF-16, the delphiunicode mode and the objfpc mode with the
// unicodestrings switch, each with and without {$codepage utf8}.
inline constexpr const CompilerSetup* kUtf8Setups[] = {&kDelphi, &kObjFpc};
inline constexpr const CompilerSetup* kUtf16Setups[] = {
    &kDelphiUnicode, &kDelphiUnicodeUtf8, &kObjFpcUnicodeStrings, &kObjFpcUnicodeStringsUtf8};
constexpr std::span<const CompilerSetup* const> SetupsOf(StringKind strings) {
    if (strings == StringKind::Utf16) {
        return kUtf16Setups;
    }
    return kUtf8Setups;
}

}  // namespace quotary::testing
