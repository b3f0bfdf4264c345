#pragma once
// Trimming and case-free comparison of single-byte text.

#include <string>
#include <string_view>

namespace quotary {

// Every byte of code 32 or less counts as white space.
constexpr bool IsWhiteSpace(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// What a literal drops at a line's end: spaces and tabs. Every other byte is
// the text's, a control byte too.
constexpr bool IsTrailingBlank(char c) {
    return c == ' ' || c == '\t';
}
std::string_view TrimTrailingBlanks(std::string_view line);

std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

// The UTF-8 byte-order mark: three invisible bytes that some editors put at
// the start of a file. A loaded text starts after it.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
std::string_view WithoutByteOrderMark(std::string_view bytes);
void DropByteOrderMark(std::string& bytes);

// Only the letters A to Z are folded.
char UpperCaseAZ(char c);
bool SameTextAZ(std::string_view a, std::string_view b);

// The program's messages break their lines with CR LF; terminals and Qt's
// labels want LF alone.
std::string WithLfLineBreaks(std::string_view text);

// Replaces each "%s" in a template by the next argument, unchanged, in order.
// Meant for the program's own fixed message templates, not for user templates.
std::string FormatMessage(std::string_view tmpl, std::initializer_list<std::string_view> args);

}  // namespace quotary
