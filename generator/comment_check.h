#pragma once
// Whether a comment text stays a comment in Object Pascal source: nothing but
// white space (bytes <= 32 but 26) and complete comments, "{ }", "(* *)" and
// "//" to the end of its line, none of them a compiler directive, and no byte
// 26. It must hold under both comment rules (generator/pascal_lexer.h), since
// the declaration may go into code of either kind.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quotary {

// Why the text would not stay a comment, as a message for the user; nothing
// when it would.
std::optional<std::string> CommentFault(std::string_view comment);
// The same for the text that the pieces make one after another.
std::optional<std::string> CommentFault(std::span<const std::string_view> pieces);

// What opens a comment and what closes it; a line comment's line break
// closes it, so its closer is empty.
struct CommentDelimiters {
    std::string_view open;
    std::string_view close;
};

// Those of the comment a text starts with after white space; nothing when
// it starts with none.
std::optional<CommentDelimiters> LeadingCommentDelimiters(std::string_view text);

}  // namespace quotary
