#pragma once
// Comment insertion: puts a comment that repeats the input text above the
// declaration, shaped by a comment style.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "generator/comment_style.h"
#include "runtime/format.h"
#include "runtime/line_list.h"
#include "runtime/line_splitter.h"

namespace quotary {

// The input text a comment holds: the joined input (lines followed by CR LF)
// with white space removed from both ends of the whole; raw otherwise.
std::string_view CommentInputText(const LineList& input);

// The comment input text of a file's bytes, read from the bytes themselves:
// the lines the loading rules give, joined with CR LF and trimmed at both
// ends, as CommentInputText gives for the loaded lines, without building them.
class LoadedTextArgument : public FormatArgument {
public:
    explicit LoadedTextArgument(std::string_view file_bytes);
    std::size_t Size() const override { return size_; }
    void AppendPrefix(std::string& out, std::size_t count) const override;

private:
    std::string_view bytes_;  // from the first to the last byte that is no white space
    std::size_t size_ = 0;
};

// The comment text of a style: the template applied to the input text, or the
// input text between the first and the last line. Raises EConvertError for a
// faulty template.
std::string CommentText(const LineList& input, const TCommentStyle& style);
std::string CommentText(const FormatArgument& input_text, const TCommentStyle& style);

// The lines a comment text occupies: the comment followed by a line break,
// split like a pane's text, so an empty comment still takes one empty line.
LineList CommentLines(std::string_view comment_text);

// Writes those lines to a line writer (see runtime/line_contracts.h).
template <LineWriter Writer>
void WriteCommentLines(std::string_view comment_text, Writer& out) {
    TextLineSplitter lines(comment_text);
    for (std::string_view line; lines.Next(line);) {
        out.BeginLine(line.size());
        out.Append(line);
        out.EndLine();
    }
    // The line break after the comment ends one more, empty line when the
    // comment is empty or ends in a break itself.
    if (comment_text.empty() || comment_text.back() == '\r' || comment_text.back() == '\n') {
        out.BeginLine(0);
        out.EndLine();
    }
}

// Why the insertion would refuse a style's comment for `input`: a faulty
// template (the conversion error's message) or a comment that would not stay
// a comment (see generator/comment_check.h); nothing when it would insert it.
std::optional<std::string> StyleFault(const LineList& input, const TCommentStyle& style);

// The declaration with the comment of style `index` above it; index 0, the
// "(none)" entry, leaves the declaration unchanged. Raises EConvertError for a
// faulty template, and for a comment text that would not stay a comment in
// the code (see generator/comment_check.h).
LineList InsertComment(const LineList& declaration, const LineList& input,
                       const TCommentStyles& styles, std::size_t index);

}  // namespace quotary
