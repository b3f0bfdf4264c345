#pragma once
// Comment insertion: puts a comment that repeats the input text above the
// declaration, shaped by a comment style.

#include <cstddef>
#include <string>
#include <string_view>

#include "generator/comment_style.h"
#include "runtime/line_list.h"

namespace quotary {

// The input text a comment holds: the joined input (lines followed by CR LF)
// with white space removed from both ends of the whole; raw otherwise.
std::string_view CommentInputText(const LineList& input);

// The comment text of a style: the template applied to the input text, or the
// input text between the first and the last line. Raises EConvertError for a
// faulty template.
std::string CommentText(const LineList& input, const TCommentStyle& style);

// The lines a comment text occupies: split like a pane's text, so an empty
// comment still takes one empty line.
LineList CommentLines(std::string_view comment_text);

// The declaration with the comment of style `index` above it; index 0, the
// "(none)" entry, leaves the declaration unchanged.
LineList InsertComment(const LineList& declaration, const LineList& input,
                       const TCommentStyles& styles, std::size_t index);

}  // namespace quotary
