#include "generator/comment.h"

#include "runtime/format.h"
#include "runtime/text.h"

namespace quotary {

std::string_view CommentInputText(const LineList& input) { return Trim(input.Text()); }

std::string CommentText(const LineList& input, const TCommentStyle& style) {
    const std::string_view text = CommentInputText(input);
    if (style.SingleLine) {
        return Format(style.CommentString, text);
    }
    std::string comment;
    comment.reserve(style.FirstLine.size() + text.size() + style.LastLine.size() + 4);
    comment.append(style.FirstLine).append("\r\n").append(text).append("\r\n").append(
        style.LastLine);
    return comment;
}

LineList CommentLines(std::string_view comment_text) {
    std::string text(comment_text);
    text.append("\r\n");
    return LineList::FromText(text);
}

LineList InsertComment(const LineList& declaration, const LineList& input,
                       const TCommentStyles& styles, std::size_t index) {
    if (index == 0) {
        return declaration;
    }
    // The comment's lines, then the declaration's lines unchanged: what
    // splitting the comment, a line break and the declaration's joined text
    // gives, without splitting the declaration again.
    LineList output = CommentLines(CommentText(input, styles.at(index)));
    output.AppendLines(declaration);
    return output;
}

}  // namespace quotary
