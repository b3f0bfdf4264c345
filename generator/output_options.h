#pragma once
// How Generate writes the literals of a declaration, beyond its form: the
// line break between them, tabs, the longest literal, the literal kind, the
// characters written as codes and what a code stands for in the program's
// strings, which the way back follows too. Every option's first value is its default,
// and with all of them Generate writes what it always wrote. The words name
// the values in the settings file and on the filter's command line.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quotary {

enum class LineBreakStyle : int {
    CrLf,        // 'a'#13#10 +
    Lf,          // 'a'#10 +
    SLineBreak,  // 'a' + sLineBreak +
    LineEnding,  // 'a' + LineEnding +
    None,        // 'a' +
};
enum class TabStyle : int {
    Spaces,  // eight spaces
    Code,    // 'a'#9'b'
};
enum class LiteralStyle : int {
    Classic,    // '...' on one line
    MultiLine,  // ''' on its line, the lines, ''' on a line of its own
};
enum class EscapeStyle : int {
    None,      // bytes as they are
    Control,   // control characters as #n
    NonAscii,  // control characters and every character above 127 as #n
};

// What the strings of the program the declaration goes into hold, which
// decides what a character code stands for, both ways.
enum class StringKind : int {
    Utf8,   // UTF-8 bytes (Lazarus; Free Pascal's fpc, objfpc and delphi modes
            // with {$H+}): a code up to 255 is one byte
    Utf16,  // UTF-16 (Delphi 2009 on; Free Pascal's delphiunicode mode and
            // {$modeswitch unicodestrings}): a code is a UTF-16 unit
};

struct OutputOptions {
    LineBreakStyle line_break = LineBreakStyle::CrLf;
    TabStyle tabs = TabStyle::Spaces;
    // At most this many characters to a literal; 0: never split.
    int max_literal = 0;
    LiteralStyle literal = LiteralStyle::Classic;
    EscapeStyle escape = EscapeStyle::None;
    StringKind strings = StringKind::Utf8;

    bool operator==(const OutputOptions&) const = default;
};

// The longest literal a user may ask for: five digits.
inline constexpr int kMaxLiteralLimit = 99999;

// The words of each option's values, in the order of the values.
inline constexpr std::string_view kLineBreakWords[] = {"crlf", "lf", "sLineBreak", "LineEnding",
                                                       "none"};
inline constexpr std::string_view kTabWords[] = {"spaces", "code"};
inline constexpr std::string_view kLiteralWords[] = {"classic", "multi-line"};
inline constexpr std::string_view kEscapeWords[] = {"none", "control", "non-ascii"};
inline constexpr std::string_view kStringKindWords[] = {"utf8", "utf16"};

// The value a word stands for, its index in `words`, in any letter case.
std::optional<int> WordIndex(std::span<const std::string_view> words, std::string_view word);

// The words joined by "|", for messages: "spaces|code".
std::string WordsList(std::span<const std::string_view> words);

}  // namespace quotary
