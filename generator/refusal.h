#pragma once
// The checks that refuse a Generate run before anything is built.

#include <optional>
#include <string>
#include <string_view>

namespace quotary {

// The refusals' messages. These are the product's own texts and stand
// exactly as they are: do not "correct" their spelling or punctuation.
inline constexpr std::string_view kNoTextMessage =
    "No action to compleete:\r\nthere's no text to parse and transform...";
inline constexpr std::string_view kNoNameMessage =
    "No action to compleete:\r\nA name for the variable needs to be declared...";
inline constexpr std::string_view kUnsafeNameMessage =
    "No action to compleete:\r\nThe name of the variable can't hold %s, which would change "
    "the code around it...";

// What in an identifier would reach beyond the declaration, as the refusal
// names it: a comment's or directive's opener or closer, a line break, byte
// 26, where the compiler stops reading, an apostrophe that opens a string it
// does not close, a caret before a byte that compilers read in two ways, or a
// backtick. The name is read as Pascal's lexer reads it under both comment
// rules (generator/pascal_lexer.h) and used as typed otherwise, so that a
// designator such as Rec.Field, Values['key'] or P^ works.
std::optional<std::string> UnsafeNamePart(std::string_view identifier);

// The message that refuses the run, if any: no input line at all (the joined
// input is empty), an empty identifier, whatever the build-as form, or one
// that holds an unsafe part.
std::optional<std::string> RefusalOf(bool input_holds_lines, std::string_view identifier);

}  // namespace quotary
